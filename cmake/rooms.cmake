# Each room's headers, seen only by the targets that use the room.
#
# A header is included by its room's name ("engine/converter.h"), so a
# target with the source tree itself on its include path would see every
# room. Instead trajecta_room_headers(<room>) makes rooms/<room>/ in the
# build tree, holding a link to the room's folder alone, and the interface
# target trajecta_<room>_headers that puts it on the include path. A
# room's library links its own interface PUBLIC, and the libraries of the
# rooms its headers include PUBLIC, of those only its sources include
# PRIVATE; a target sees what it links, and an include of any other room
# does not compile.
function(trajecta_room_headers room)
  set(dir ${PROJECT_BINARY_DIR}/rooms/${room})
  file(MAKE_DIRECTORY ${dir})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${dir}/${room} SYMBOLIC COPY_ON_ERROR)
  add_library(trajecta_${room}_headers INTERFACE)
  target_include_directories(trajecta_${room}_headers INTERFACE ${dir})
endfunction()

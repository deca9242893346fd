# Writes OUTPUT, a C++ source that defines `const char SYMBOL[]` (the bytes
# of INPUT and a closing NUL) and `const long SYMBOL##Size` (their count
# without it), in namespace NAMESPACE, after #include HEADER. Run as
# cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -DNAMESPACE=... -DHEADER=... -P embed.cmake
#
# The file's carriage returns are dropped, so that a checkout that turned
# its line ends into CR LF embeds the same bytes as any other; the file
# must be ASCII, as what embeds it promises.
foreach(variable INPUT OUTPUT SYMBOL NAMESPACE HEADER)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "embed.cmake: ${variable} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPLACE "0x0d," "" bytes "${bytes}")
if(bytes MATCHES "0x[89a-f]")
  message(FATAL_ERROR "embed.cmake: ${INPUT} is not ASCII")
endif()
string(REGEX MATCHALL "0x" count "${bytes}")
list(LENGTH count size)

file(WRITE "${OUTPUT}.new"
  "// Made from ${INPUT} by cmake/embed.cmake at build time.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\n\n"
  "const char ${SYMBOL}[] = {${bytes}0};\n"
  "const long ${SYMBOL}Size = ${size};\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

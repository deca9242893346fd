// Files on Windows: opened through the wide-character API, read and written
// in binary, so that the text rules of TextInput and TextOutput give the
// same bytes as on every other system.
#include <windows.h>

#include <string>

#include "platform/encoding.h"
#include "platform/files.h"

namespace trajecta {

namespace {

// Names are UTF-8, the program's own encoding of names on Windows (the
// dialogue converts what was typed, a command line its wide arguments).
// Gives an empty name when it is empty or not well-formed UTF-8.
std::wstring wideName(const char* name) {
  std::u16string characters;
  if (!encoding::utf8ToUtf16(name, characters)) return {};
  return std::wstring(characters.begin(), characters.end());
}

HANDLE asHandle(void* handle) { return static_cast<HANDLE>(handle); }

// The file's identity on disk: the volume and the file's index on it.
bool identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileInformationByHandle(handle, &info) != 0;
}

bool isDirectory(const BY_HANDLE_FILE_INFORMATION& info) {
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool File::openForReading(const char* name) {
  close();
  std::wstring wide = wideName(name);
  if (wide.empty()) return false;
  // Shared for writing too, so that opening the same file for writing
  // afterwards is possible and can be recognised as the same file.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) == FILE_TYPE_DISK && (!identify(handle, info) || isDirectory(info))) {
    CloseHandle(handle);
    return false;
  }
  handle_ = handle;
  return true;
}

File::Opened File::openForWriting(const char* name, const File* keep) {
  close();
  std::wstring wide = wideName(name);
  if (wide.empty()) return kFailed;
  // Opened without truncation first, so that the file can be told apart
  // from `keep` before a byte of it is lost.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return kFailed;
  bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  BY_HANDLE_FILE_INFORMATION mine;
  if (disk && (!identify(handle, mine) || isDirectory(mine))) {
    CloseHandle(handle);
    return kFailed;
  }
  BY_HANDLE_FILE_INFORMATION theirs;
  if (disk && keep != nullptr && keep->handle_ != nullptr && identify(asHandle(keep->handle_), theirs) &&
      theirs.dwVolumeSerialNumber == mine.dwVolumeSerialNumber &&
      theirs.nFileIndexHigh == mine.nFileIndexHigh && theirs.nFileIndexLow == mine.nFileIndexLow) {
    CloseHandle(handle);
    return kSameFile;
  }
  if (disk && !SetEndOfFile(handle)) {
    CloseHandle(handle);
    return kFailed;
  }
  handle_ = handle;
  return kOpened;
}

long File::read(char* buffer, long size) {
  if (handle_ == nullptr) return -1;
  DWORD got = 0;
  if (!ReadFile(asHandle(handle_), buffer, DWORD(size), &got, nullptr)) {
    // A pipe whose writer has gone has simply ended.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return long(got);
}

bool File::write(const char* data, long size) {
  if (handle_ == nullptr) return false;
  while (size > 0) {
    DWORD put = 0;
    if (!WriteFile(asHandle(handle_), data, DWORD(size), &put, nullptr) || put == 0) return false;
    data += put;
    size -= long(put);
  }
  return true;
}

bool File::close() {
  if (handle_ == nullptr) return true;
  bool closed = CloseHandle(asHandle(handle_)) != 0;
  handle_ = nullptr;
  return closed;
}

}  // namespace trajecta

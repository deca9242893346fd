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
bool informationOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileInformationByHandle(handle, &info) != 0;
}

bool isDirectory(const BY_HANDLE_FILE_INFORMATION& info) {
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// The identity of the file `name` stands for; false when there is none or
// it cannot be opened to be looked at.
bool identityOfName(const std::wstring& name, FileIdentity& identity) {
  HANDLE handle = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool known = informationOf(handle, info);
  CloseHandle(handle);
  if (known) identity = identityOf(info);
  return known;
}

// The temporary files being written, removed when the console's Ctrl+C or
// closing ends the program before they are renamed.
constexpr int kCleanups = 8;
wchar_t gCleanupNames[kCleanups][MAX_PATH * 4];
volatile LONG gCleanupUsed[kCleanups];

BOOL WINAPI removeOnEnd(DWORD event) {
  for (int k = 0; k < kCleanups; ++k)
    if (gCleanupUsed[k]) DeleteFileW(gCleanupNames[k]);
  // Ctrl+C or Ctrl+Break ends the program with the status Windows gives it
  // (some consoles' own ending, Wine's, would give 0, the status of
  // success); any other event ends it as it would have.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
  return FALSE;
}

int noteCleanup(const std::wstring& name) {
  static bool installed = SetConsoleCtrlHandler(removeOnEnd, TRUE) != 0;
  (void)installed;
  if (name.size() >= MAX_PATH * 4) return -1;
  for (int k = 0; k < kCleanups; ++k) {
    if (gCleanupUsed[k]) continue;
    name.copy(gCleanupNames[k], name.size());
    gCleanupNames[k][name.size()] = L'\0';
    gCleanupUsed[k] = 1;
    return k;
  }
  return -1;
}

void forgetCleanup(int& place) {
  if (place >= 0) gCleanupUsed[place] = 0;
  place = -1;
}

}  // namespace

bool File::identify(FileIdentity& identity) const {
  BY_HANDLE_FILE_INFORMATION info;
  if (handle_ == nullptr || !informationOf(asHandle(handle_), info)) return false;
  identity = identityOf(info);
  return true;
}

PathKind pathKind(const char* name) {
  std::wstring wide = wideName(name);
  if (wide.empty()) return PathKind::kMissing;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // A name no file can have (a wildcard that matched nothing, "*.UP")
    // is missing too.
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
               ? PathKind::kMissing
               : PathKind::kUnknown;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kDirectory;
  HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return PathKind::kRegular;  // there, but not to be opened
  bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return disk ? PathKind::kRegular : PathKind::kOther;
}

std::size_t fileNameStart(std::string_view path) {
  std::size_t at = path.find_last_of("/\\:");
  return at == std::string_view::npos ? 0 : at + 1;
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  char last = directory.back();
  return last == '/' || last == '\\' || last == ':' ? directory + name : directory + "\\" + name;
}

bool makeDirectories(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/' && path[at] != '\\') continue;
    std::string part = path.substr(0, at);
    if (part.back() == ':') continue;  // a drive
    std::wstring wide = wideName(part.c_str());
    if (wide.empty()) return false;
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      if (pathKind(part.c_str()) != PathKind::kDirectory) return false;
    }
  }
  return pathKind(path.c_str()) == PathKind::kDirectory;
}

OutputFile::Opened OutputFile::open(const char* name, const File& keep) {
  abandon();
  name_ = name;
  std::wstring wide = wideName(name);
  if (wide.empty()) return kFailed;
  PathKind kind = pathKind(name);
  if (kind == PathKind::kDirectory || kind == PathKind::kUnknown) return kFailed;
  FileIdentity mine, kept;
  if (kind != PathKind::kMissing && identityOfName(wide, mine) && keep.identify(kept) && mine == kept)
    return kSameFile;
  // A read-only file is not replaced: told before the conversion, not by
  // the renaming after it (which Windows refuses, and Wine lets through).
  DWORD attributes = kind == PathKind::kRegular ? GetFileAttributesW(wide.c_str()) : INVALID_FILE_ATTRIBUTES;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return kFailed;
  if (kind == PathKind::kOther) {
    // A device: written in place.
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return kFailed;
    file_.handle_ = handle;
    return kOpened;
  }
  // A temporary file of a name of its own in the same directory.
  std::size_t start = fileNameStart(name_);
  std::wstring directory = start == 0 ? std::wstring(L".") : wideName(name_.substr(0, start).c_str());
  wchar_t temporary[MAX_PATH * 4];
  if (directory.empty() || directory.size() + 16 > MAX_PATH ||
      GetTempFileNameW(directory.c_str(), L"trj", 0, temporary) == 0)
    return kFailed;
  cleanup_ = noteCleanup(temporary);
  // Shared for deleting: the console's Ctrl+C, in a thread of its own,
  // deletes the file while it is open for writing (it goes when the
  // program's end closes it).
  HANDLE handle = CreateFileW(temporary, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::string utf8;
  encoding::utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(temporary)), utf8);
  temporary_ = utf8;
  if (handle == INVALID_HANDLE_VALUE) {
    abandon();
    return kFailed;
  }
  file_.handle_ = handle;
  return kOpened;
}

bool OutputFile::write(const char* data, long size) { return file_.write(data, size); }

bool OutputFile::commit() {
  bool closed = file_.close();
  if (temporary_.empty()) return closed;
  std::wstring from = wideName(temporary_.c_str()), to = wideName(name_.c_str());
  bool done = closed && MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!done) DeleteFileW(from.c_str());
  temporary_.clear();
  forgetCleanup(cleanup_);
  return done;
}

void OutputFile::abandon() {
  file_.close();
  if (!temporary_.empty()) DeleteFileW(wideName(temporary_.c_str()).c_str());
  temporary_.clear();
  forgetCleanup(cleanup_);
}

bool OutputFile::identify(FileIdentity& identity) const {
  std::wstring wide = wideName(name_.c_str());
  return !wide.empty() && identityOfName(wide, identity);
}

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
  if (GetFileType(handle) == FILE_TYPE_DISK && (!informationOf(handle, info) || isDirectory(info))) {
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
  if (disk && (!informationOf(handle, mine) || isDirectory(mine))) {
    CloseHandle(handle);
    return kFailed;
  }
  BY_HANDLE_FILE_INFORMATION theirs;
  if (disk && keep != nullptr && keep->handle_ != nullptr && informationOf(asHandle(keep->handle_), theirs) &&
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

bool File::openScratch() {
  close();
  wchar_t dir[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, dir);
  if (length == 0 || length > MAX_PATH) return false;
  wchar_t name[MAX_PATH + 1];
  if (GetTempFileNameW(dir, L"trj", 0, name) == 0) return false;
  // Deleted by the system when the handle is closed, or the program ends.
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return false;
  }
  handle_ = handle;
  return true;
}

bool File::seek(long long offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return handle_ != nullptr && SetFilePointerEx(asHandle(handle_), to, nullptr, FILE_BEGIN) != 0;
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

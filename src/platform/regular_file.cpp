#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>

// Plain stat() rather than std::filesystem, which would bring most of a
// megabyte of the C++ library into the console's static binary.
const char* regularFileProblem(const char* path, struct stat* status) {
  if (stat(path, status) != 0) {
    return std::strerror(errno);
  }
  return S_ISREG(status->st_mode) ? nullptr : kNotRegularFile;
}

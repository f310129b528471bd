#pragma once
// The one kind of file the game opens, to read its data or a replay or to
// write a recording: a FIFO would block the game for ever, and a directory or
// a device holds no file of the game's.

#include <sys/stat.h>

// One array for the whole program, so a reason can be told apart by address.
inline constexpr char kNotRegularFile[] = "not a regular file";

// Null when stat finds a regular file at path, with its findings in *status;
// else why not: stat's own reason (errno says which), or kNotRegularFile.
const char* regularFileProblem(const char* path, struct stat* status);

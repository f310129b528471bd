// Stands in for the console's launcher in tests of the hand-over: records the
// directory it was started in and its argv[0], for the test to read.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* recordPath = std::getenv("TALUSFALL_LAUNCHER_RECORD");
  if (recordPath == nullptr || argc < 1) {
    return 2;
  }
  char directory[4096];
  if (getcwd(directory, sizeof directory) == nullptr) {
    return 3;
  }
  FILE* record = std::fopen(recordPath, "w");
  if (record == nullptr) {
    return 4;
  }
  std::fprintf(record, "%s\n%s\n%d\n", directory, argv[0], argc);
  std::fclose(record);
  return 0;
}

#pragma once
// Options a device understands beyond the two words every device records
// ("-fullscreen", "-scanlines"): on the desktop --help and --version, on the
// console none.

// True when an option has done the program's whole work (printed the help,
// say): the program then ends with *exitStatus before opening anything.
bool runDeviceOptions(int argc, char** argv, int* exitStatus);

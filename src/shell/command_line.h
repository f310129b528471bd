#pragma once

// Records -fullscreen and -scanlines (command_words.h) wherever they stand,
// argv[0] included.
// Every other word is ignored.
void scanCommandLine(int argc, char** argv);

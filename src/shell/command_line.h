#pragma once

// Records "-fullscreen" and "-scanlines" wherever they stand, argv[0] included.
// Every other word is ignored.
void scanCommandLine(int argc, char** argv);

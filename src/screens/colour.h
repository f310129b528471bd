#pragma once

// A colour of the game's palette, 0 to 255 a channel.
struct Colour {
  int red;
  int green;
  int blue;
};

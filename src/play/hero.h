#pragma once

// The rules of one play frame once the game is not pausing: the rocks move, a
// strike costs a life, the volume steps, the hero walks, jumps and falls, and
// the door starts the next level. The walk and the jump follow leftHeld,
// rightHeld and jumpHeld in GameState; the volume buttons come as arguments.
void advancePlay(bool volumeUpHeld, bool volumeDownHeld);

#pragma once
// A game in play that the player can no longer see (its window unfocused or
// minimised, its page hidden) pauses, exactly as a fresh Start press would:
// Start reads up for one frame and held in the next, through the button layer,
// so a recording keeps the press and a replay makes it again without asking
// the window.

// Called by a device when the game goes out of the player's sight. Does
// nothing unless the screen is the play screen.
void pauseWhenUnseen();

// What the button reads in this frame, given what the player holds: only
// Start changes, and only while an unseen pause is under way.
int unseenPauseReading(int button, int held);

// Called once a frame has been shown: the pause moves on to its next step.
void endUnseenPauseFrame();

// Forgets a pause under way (a new button script, a new game).
void cancelUnseenPause();

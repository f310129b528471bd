/*
 * Keeps the one scripted-button state that the button layer reads. Starting and ending a script
 * both replace it whole, so no held button, queued press or pending frame carries over into the
 * next script.
 */
#include "platform/button_script.h"

#include <utility>

#include "platform/button_state.h"
#include "platform/unseen_pause.h"

ButtonScript buttonScript;

void beginButtonScript() {
  buttonScript = ButtonScript{};
  buttonScript.active = true;
  cancelUnseenPause();
}

void endButtonScript() {
  buttonScript = ButtonScript{};
  cancelUnseenPause();
}

void holdButtons(std::initializer_list<int> buttons) {
  buttonScript.held.fill(false);
  for (int button : buttons) {
    if (isButtonNumber(button)) {
      buttonScript.held[button] = true;
    }
  }
}

void pressButton(int button) { buttonScript.presses.push_back(button); }

void playButtonFrames(std::vector<ButtonFrame> frames) {
  buttonScript.upcomingFrames.assign(std::make_move_iterator(frames.begin()),
                                     std::make_move_iterator(frames.end()));
  buttonScript.playingFrames = true;
  // Advancing checks the active flag first, so the frames just stay queued unless
  // beginButtonScript has run.
  advanceScriptedFrames();
}

void applyButtonFrame(const ButtonFrame& frame) {
  buttonScript.held.fill(false);
  for (int button : frame.held) {
    if (isButtonNumber(button)) {
      buttonScript.held[button] = true;
    }
  }
  // Presses join the queue behind those not yet taken, whereas the held buttons were replaced
  // outright.
  buttonScript.presses.insert(buttonScript.presses.end(), frame.presses.begin(),
                              frame.presses.end());
}

void replaceDeviceWithScript() { buttonScript.replacesDevice = true; }

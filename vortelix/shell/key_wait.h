// Waiting for a key with the screen up to date: whatever was drawn before the wait
// is presented first, so that a window shows the box or menu the user answers.
#pragma once

namespace shell {

struct Workbench;

// Presents the frame and reads one character (no echo), waiting for it.
int wait_for_key(Workbench& workbench);

}  // namespace shell

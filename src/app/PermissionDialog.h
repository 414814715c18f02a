#pragma once
// The gallery permission question, asked in the game's own window: a dimmed screen with a card and
// two buttons. The answer goes to `answer` once; closing the dialog any other way (the back key, a
// scene change) counts as a refusal.
#include <functional>

void AskPhotoPermissionDialog(std::function<void(bool granted)> answer);

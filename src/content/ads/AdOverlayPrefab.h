#pragma once
// The app's shared ad canvas: the banner strip, the video loading panel (PopupVideoLoading) and the
// full-screen test ad, above every scene and kept across scene loads. Built once, with the start-up
// scene.
class GameObject;

namespace AdOverlayPrefab {
// The canvas's drawing order: above the game manager's popups and the permission question.
constexpr int kSortingOrder = 2000;
GameObject* Build();
}  // namespace AdOverlayPrefab

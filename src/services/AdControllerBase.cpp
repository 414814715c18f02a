/*
 * Answers a rewarded request without an ad: the callbacks run in turn inside the call, so the
 * reward is already paid when it returns. The events are logged even when no callbacks are given.
 */
#include "services/AdControllerBase.h"

#include "services/FirebaseEventController.h"

void AdControllerBase::ShowVideo(const std::string& screenPosition, const std::string& rewardType,
                                 std::function<void()> open, std::function<void()> close,
                                 std::function<void()> rewarded) {
    if (open) open();
    if (firebaseEvent_) firebaseEvent_->LogEvent("ad_video_show", "ad_video_position", screenPosition);
    if (close) close();
    if (rewarded) rewarded();
    if (firebaseEvent_)
        firebaseEvent_->LogEvent("ad_video_reward", "ad_video_position", screenPosition, "ad_video_rewardType",
                                 rewardType);
}

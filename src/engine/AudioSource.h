#pragma once
// Sound sources over the device's audio. An effects source plays one-shot clips that may overlap;
// the music source plays one piece at a time, and switching the source off silences the music
// (switching it on again lets music play). A source that is switched off or inactive plays nothing.
// Clips are the built sounds, by name ("click", "music_home").
#include <string>

#include "MonoBehaviour.h"

namespace platform {
class Audio;
}

struct AudioOutput {
    static platform::Audio* current();
    static void Set(platform::Audio* audio);
};

// A clip is its name in the built sounds.
struct AudioClip {
    std::string name;
    bool operator==(const AudioClip&) const = default;
};

class AudioSource : public MonoBehaviour {
public:
    enum class Role { Effects, Music };

    explicit AudioSource(Role role = Role::Effects) : role(role) {}

    Role role;
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float volume = 1;

    // Effects: plays the clip once. Music: starts it as the music, replacing what played before.
    void Play();
    void Stop();
    // Effects only: one more overlapping play of `c`.
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    bool isPlaying() const;

    bool CloneInto(GameObject* target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

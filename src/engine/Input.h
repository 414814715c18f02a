#pragma once
// Polling of this frame's input, as game code asks for it. Mouse and touch both drive pointer 0
// (button 0); the Escape key is also the platform's back key. Key names are the device's
// ("Escape", "Return", "A", ...), compared without regard to case.
#include <string>

#include <glm/vec3.hpp>

struct Input {
    static bool GetMouseButtonDown(int button);  // pressed in this frame
    static bool GetMouseButtonUp(int button);    // released in this frame
    static bool GetMouseButton(int button);      // held
    static glm::vec3 mousePosition();            // screen pixels, bottom-left origin, z = 0
    static bool GetKeyDown(const std::string& key);
    static bool GetKey(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool anyKeyDown();
    static int touchCount();
    static std::string inputString();            // text typed in this frame
};

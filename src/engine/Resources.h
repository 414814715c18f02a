#pragma once
// Screens and popups by resource path. A prefab is a builder that creates its object tree under the
// given parent and returns the root; Instantiate(prefab, parent) runs it so that Awake comes after the
// builder has wired every field.
#include <functional>
#include <string>
#include <vector>

class GameObject;

struct Prefab {
    std::string path;
    std::function<GameObject*(GameObject* parent)> build;
};

struct Resources {
    static void Register(const std::string& path, std::function<GameObject*(GameObject* parent)> build);
    static const Prefab* Load(const std::string& path);  // none when nothing is registered under path
    static std::vector<std::string> RegisteredPaths();
    static void ClearForTests();
};

GameObject* Instantiate(const Prefab* prefab, GameObject* parent = nullptr);

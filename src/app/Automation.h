#pragma once
// The script commands that drive the running game (tap, drag, type, screenshot, dump, expect, ...)
// and the JSON form of the object tree that `dump` writes.
#include <string>

class EngineHost;
class ScriptRunner;

void AddAppCommands(ScriptRunner& script, EngineHost& host);

// Every scene root and its subtree: name, path, active flags, world and screen rectangles, and,
// where the object has them, its sprite name, label text and whether its control is interactable.
std::string DumpTreeJson();

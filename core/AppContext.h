#pragma once

#include <QString>

class Character;
class CharacterAnimation;
class ServiceSettings;
class SettingsFile;
class SoundSequence;
class Voice;
class Waiter;
struct Platform;

// What the windows of every subsystem share: the outside world, the settings file, the service settings record,
// her voice, the wait, her pictures and the
// sequence she speaks in. Made once by the program (or by a test) and handed to each window.
struct AppContext {
    Platform &platform;
    QString programDirectory;
    SettingsFile &settings;
    ServiceSettings &service;
    Voice &voice;
    Waiter &waiter;
    Character &character;
    CharacterAnimation &animation;
    SoundSequence &sequence;
};

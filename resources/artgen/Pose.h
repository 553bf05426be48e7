#pragma once

#include <QFlags>
#include <QPointF>

// What one picture of the character shows. Every cell is the same figure with a different set of these.

enum class Eye { Open, Wide, Half, Closed, Smiling, Squeezed };

enum class Brows { Neutral, Raised, Worried, Relaxed };

enum class Mouth { Smile, SmileOpen, Laugh, SmallO, Talk, Cat, Wobbly, Sleepy };

enum class Arms { Down, RaiseHand, HandToMouth, Clasped, Offering, PalmsTogether, FistsUnderChin };

enum class Scene { Day, Dusk, Night };

enum class Extra {
    None = 0,
    Blush = 1 << 0,
    Tears = 1 << 1,
    Sweat = 1 << 2,
    Sparkles = 1 << 3,
    Question = 1 << 4,
    MusicNote = 1 << 5,
    Heart = 1 << 6,
    SleepBig = 1 << 7,
    SleepSmall = 1 << 8,
};
Q_DECLARE_FLAGS(Extras, Extra)
Q_DECLARE_OPERATORS_FOR_FLAGS(Extras)

struct Pose {
    Eye leftEye = Eye::Open; // as the viewer sees her
    Eye rightEye = Eye::Open;
    Brows brows = Brows::Neutral;
    Mouth mouth = Mouth::Smile;
    Arms arms = Arms::Down;
    Extras extras = Extra::None;
    Scene scene = Scene::Day;
    qreal tiltDegrees = 0; // positive leans her head towards the viewer's right
    qreal dip = 0; // pixels the head sinks when she nods off
    qreal breath = 0; // 0 or 1: shoulders low or raised while asleep
    qreal cowlickDroop = 0; // 0 upright to 1 limp
    QPointF gaze; // iris offset in pixels
};

// The pose drawn in cell n of the sheet.
Pose poseForCell(int cell);

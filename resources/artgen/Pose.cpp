/*
 * Turns a cell number into a complete description of one picture, without drawing anything itself.
 * poseForCell starts from a default Pose or from a small helper, overrides what differs and
 * returns the result by value, so calls share no state. Blink cells are derived from the face they
 * interrupt, which keeps head and arms in place while the face changes. Numbers without a case of
 * their own are settled by two rules after the switch.
 */
#include "Pose.h"

#include "CellNames.h"

namespace {

Pose neutral()
{
    Pose pose;
    pose.extras = Extra::Blush;
    return pose;
}

Pose neutralTilted()
{
    Pose pose = neutral();
    pose.tiltDegrees = -4;
    pose.gaze = { 0.8, 0 };
    return pose;
}

// Works on its own copy and touches only the eyes, so tilt, arms and extras carry over and a blink
// does not make the figure jump.
Pose eyesClosed(Pose pose)
{
    pose.leftEye = Eye::Closed;
    pose.rightEye = Eye::Closed;
    return pose;
}

Pose pleased()
{
    Pose pose;
    pose.brows = Brows::Relaxed;
    pose.mouth = Mouth::Laugh;
    pose.arms = Arms::PalmsTogether;
    pose.extras = Extra::Blush | Extra::Heart;
    pose.tiltDegrees = 3;
    return pose;
}

// The breath value, 0 or 1, drives several fields at once so that they move together: from 0 to 1
// the tilt goes from 11 to 12 degrees, the dip from 3 to 4 pixels, and the small sleep extra gives
// way to the big one.
Pose asleep(qreal breath)
{
    Pose pose = eyesClosed(Pose {});
    pose.brows = Brows::Relaxed;
    pose.mouth = Mouth::Sleepy;
    pose.scene = Scene::Night;
    pose.tiltDegrees = 11 + breath;
    pose.dip = 3 + breath;
    pose.breath = breath;
    pose.cowlickDroop = 1;
    pose.extras = Extra::Blush | (breath > 0 ? Extra::SleepBig : Extra::SleepSmall);
    return pose;
}

} // namespace

Pose poseForCell(int cell)
{
    switch (cell) {
    case Cell::neutral:
        return neutral();
    case Cell::neutralTilted:
        return neutralTilted();
    case Cell::flustered: { // awake again, a little flustered
        Pose pose;
        pose.leftEye = Eye::Wide;
        pose.rightEye = Eye::Wide;
        pose.brows = Brows::Raised;
        pose.mouth = Mouth::SmallO;
        pose.extras = Extra::Sweat;
        return pose;
    }
    case Cell::hurt: {
        Pose pose;
        pose.leftEye = Eye::Squeezed;
        pose.rightEye = Eye::Squeezed;
        pose.brows = Brows::Worried;
        pose.mouth = Mouth::Wobbly;
        pose.arms = Arms::FistsUnderChin;
        pose.extras = Extra::Tears | Extra::Blush;
        return pose;
    }
    case Cell::giggling: {
        Pose pose;
        pose.leftEye = Eye::Smiling;
        pose.rightEye = Eye::Smiling;
        pose.brows = Brows::Relaxed;
        pose.mouth = Mouth::Cat;
        pose.arms = Arms::HandToMouth;
        pose.extras = Extra::Blush | Extra::MusicNote;
        pose.tiltDegrees = 3;
        return pose;
    }
    case Cell::yes: { // "yes!"
        Pose pose;
        pose.leftEye = Eye::Wide;
        pose.rightEye = Eye::Wide;
        pose.brows = Brows::Raised;
        pose.mouth = Mouth::Talk;
        pose.arms = Arms::RaiseHand;
        pose.extras = Extra::Blush | Extra::Sparkles;
        return pose;
    }
    case Cell::asking: { // asking, eyes lowered; also the blink of the tilted neutral face
        // Building on neutralTilted() keeps its tilt of -4 degrees, its gaze and its blush. This
        // cell can only serve as that face's blink while those stay equal.
        Pose pose = eyesClosed(neutralTilted());
        pose.brows = Brows::Raised;
        pose.mouth = Mouth::SmallO;
        return pose;
    }
    case 7:
    case Cell::wink: { // amused: a wink
        Pose pose;
        pose.rightEye = Eye::Smiling;
        pose.mouth = Mouth::SmileOpen;
        pose.extras = Extra::Blush | Extra::Sparkles;
        pose.tiltDegrees = 4;
        return pose;
    }
    case Cell::waiting: { // waiting for the user's choice
        Pose pose;
        pose.brows = Brows::Raised;
        pose.arms = Arms::Clasped;
        pose.extras = Extra::Blush | Extra::Question;
        pose.tiltDegrees = 5;
        pose.gaze = { -0.4, -1.2 };
        return pose;
    }
    case Cell::offering: { // "here you are"
        Pose pose;
        pose.mouth = Mouth::SmileOpen;
        pose.arms = Arms::Offering;
        pose.extras = Extra::Blush;
        pose.gaze = { 0, 0.6 };
        return pose;
    }
    case Cell::neutralBlink:
        return eyesClosed(neutral());
    case Cell::pleasedBlink: { // the happy blink of the pleased face
        // Tilt, arms, brows and the heart come from pleased(); only eyes and mouth differ, so a
        // change to that helper reaches both cells.
        Pose pose = pleased();
        pose.leftEye = Eye::Smiling;
        pose.rightEye = Eye::Smiling;
        pose.mouth = Mouth::SmileOpen;
        return pose;
    }
    case Cell::drowsy: { // contented
        Pose pose;
        pose.leftEye = Eye::Half;
        pose.rightEye = Eye::Half;
        pose.brows = Brows::Relaxed;
        pose.extras = Extra::Blush;
        pose.tiltDegrees = -3;
        pose.cowlickDroop = 0.4;
        pose.gaze = { 0, 1.2 };
        return pose;
    }
    case Cell::noddingOff:
    case 22:
    case 23:
    case 24: { // nodding off
        Pose pose = eyesClosed(Pose {});
        pose.brows = Brows::Relaxed;
        pose.mouth = Mouth::Sleepy;
        pose.scene = Scene::Dusk;
        pose.tiltDegrees = 7;
        pose.dip = 1.5;
        pose.cowlickDroop = 0.7;
        pose.extras = Extra::Blush;
        return pose;
    }
    case Cell::asleep:
        return asleep(0);
    case Cell::asleepBreathing:
        return asleep(1);
    default:
        break;
    }
    // Tested only after the switch, so a cell with a case of its own keeps that pose even if its
    // number lies between 9 and 15.
    if (cell >= 9 && cell <= 15)
        return pleased();
    // Whatever number is left gets a sleeping pose, so there is a result for unknown cells too.
    // Parity picks the breath: an even cell such as 30 gives 0, an odd one such as 31 gives 1.
    return asleep(cell % 2);
}

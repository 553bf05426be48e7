/*
 * Steps two sprites and a button position back and forth between two x limits, one frame per tick.
 * The main picture doubles as the direction of travel: it changes at a limit and then decides how
 * x moves. Each tick publishes the current x before advancing it.
 */
#include "NoticeAnimation.h"

namespace {

constexpr int leftEnd = -480;
constexpr int rightEndA = 3000;
constexpr int rightEndB = 2640;
constexpr int walkStep = 60;
constexpr int runStep = 240;
constexpr int companionLeadA = 360;
constexpr int companionLeadB = 1200;
constexpr int okLeadB = 480;

} // namespace

NoticeAnimation::NoticeAnimation(NoticeAnimationKind kind)
    : m_kind(kind)
    , m_x(kind == NoticeAnimationKind::A ? leftEnd : rightEndB)
{
    const int lead = kind == NoticeAnimationKind::A ? companionLeadA : companionLeadB;
    m_frame = { m_x, SpritePicture::WalkRight, m_x + lead, SpritePicture::CompanionRight, okLeft };
}

void NoticeAnimation::tick()
{
    if (m_kind == NoticeAnimationKind::A)
        tickA();
    else
        tickB();
}

void NoticeAnimation::tickA()
{
    m_frame.mainX = m_x;
    m_frame.secondPicture = SpritePicture::CompanionRight;
    if (m_x >= rightEndA)
        m_frame.mainPicture = SpritePicture::Turned;
    // Tested with <= because the run overshoots: 3000 - 15 * 240 = -600, never exactly -480.
    if (m_x <= leftEnd)
        m_frame.mainPicture = SpritePicture::WalkRight;
    if (m_frame.mainPicture == SpritePicture::WalkRight) {
        m_x += walkStep;
        // Uses the advanced x, so the first tick gives mainX -480 and secondX -60. On the way back
        // secondX keeps its last value.
        m_frame.secondX = m_x + companionLeadA;
    } else {
        m_x -= runStep;
    }
}

void NoticeAnimation::tickB()
{
    m_frame.mainX = m_x;
    m_frame.secondX = m_x + companionLeadB;
    m_frame.okX = m_x + okLeadB;
    if (m_x >= rightEndB) {
        m_frame.mainPicture = SpritePicture::WalkLeft;
        m_frame.secondPicture = SpritePicture::CompanionLeft;
    }
    if (m_x <= leftEnd) {
        m_frame.mainPicture = SpritePicture::WalkRight;
        m_frame.secondPicture = SpritePicture::CompanionRight;
    }
    m_x += m_frame.mainPicture == SpritePicture::WalkRight ? walkStep : -walkStep;
}

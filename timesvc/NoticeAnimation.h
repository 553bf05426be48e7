#pragma once

// The little walk across a notice, in twips of the window. Animation A: she walks right slowly behind her companion
// and runs back quickly; animation B: the two walk to and fro with the OK button between them.
enum class NoticeAnimationKind { A, B };

enum class SpritePicture { WalkRight, Turned, WalkLeft, CompanionRight, CompanionLeft };

struct NoticeFrame {
    int mainX;
    SpritePicture mainPicture;
    int secondX;
    SpritePicture secondPicture;
    int okX;
};

class NoticeAnimation {
public:
    static constexpr int spriteTop = 600;
    static constexpr int okLeft = 3120;

    // Draw k from 1 to N: 1, 2 and 3 choose animation A.
    static NoticeAnimationKind chosenBy(int k) { return k <= 3 ? NoticeAnimationKind::A : NoticeAnimationKind::B; }

    explicit NoticeAnimation(NoticeAnimationKind kind);

    NoticeAnimationKind kind() const { return m_kind; }
    // Where everything stands now.
    const NoticeFrame &frame() const { return m_frame; }
    // One 500 ms step: places the sprites at the current x and moves x on.
    void tick();

private:
    void tickA();
    void tickB();

    NoticeAnimationKind m_kind;
    int m_x;
    NoticeFrame m_frame;
};

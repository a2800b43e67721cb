#pragma once
/// The one driver of animated pictures: an animation per (picture, window), stepped by a window
/// timer of its own, redrawing the frame wherever the window last painted the picture. An
/// animation goes with its window's cleanup or its picture's release, timer included.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace richtext {

/// What the animator needs of a picture.
struct AnimatedPicture {
    int frameCount = 0;
    int loopLimit = 1;  ///< 0 for ever
    std::vector<int> delaysMs;

    int frameDelay(int frame) const {
        return frame >= 0 && frame < static_cast<int>(delaysMs.size())
                   ? delaysMs[static_cast<std::size_t>(frame)]
                   : 0;
    }
};

/// Where a picture stands in a window: x, the picture's bottom y, its size.
struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

using WindowId = std::uintptr_t;

/// Timers and drawing, which the window system does.
class AnimationHost {
public:
    virtual ~AnimationHost() = default;
    virtual void startTimer(WindowId window, unsigned timerId, int delayMs) = 0;
    virtual void killTimer(WindowId window, unsigned timerId) = 0;
    virtual void drawFrame(WindowId window, const AnimatedPicture& picture, int frame,
                           const Placement& placement, std::uint32_t fill) = 0;
};

class PictureAnimator {
public:
    /// Timer ids of animations start here; the control hands every id from it to `onAnimationTimer`.
    static constexpr unsigned kFirstTimerId = 3000;

    explicit PictureAnimator(AnimationHost& host) : host_(host) {}

    /// Called by painting for every picture of more than one frame it draws.
    void addAnimation(const AnimatedPicture* picture, WindowId window, const Placement& placement,
                      std::uint32_t fill, const bool* hidden);
    /// The frame to draw, -1 when the picture has no animation in the window.
    int getAnimationFrame(const AnimatedPicture* picture, WindowId window) const;
    /// At the start of every paint, with `stopWindow`: the window's pictures register again as
    /// they are drawn, and those no longer drawn stop, their timer with them at its next tick.
    void clearPlacements(WindowId window);
    void stopWindow(WindowId window);
    void onAnimationTimer(unsigned sequence, WindowId window);
    /// The window was cleaned up, or the picture freed: its animations and timers go.
    void removeWindow(WindowId window);
    void removePicture(const AnimatedPicture* picture);

    std::size_t animationCount() const { return animations_.size(); }

private:
    struct Animation {
        const AnimatedPicture* picture = nullptr;
        WindowId window = 0;
        std::uint32_t fill = 0;
        int frame = 0;
        int loopsDone = 0;
        std::vector<Placement> placements;
        bool stopped = false;
        bool finished = false;
        bool ticking = false;  ///< its timer runs
        unsigned sequence = 0;
        const bool* hidden = nullptr;
    };

    void remove(const std::function<bool(const Animation&)>& which);

    AnimationHost& host_;
    std::vector<std::unique_ptr<Animation>> animations_;
    unsigned nextSequence_ = 0;
};

}  // namespace richtext

/*
 * Steps each animated picture through its frames, with one record and one timer per picture and
 * window. Painting is expected to clear placements and mark the window stopped, then register each
 * picture it draws, which lifts the mark. A tick kills its timer, then either lets the animation
 * rest or draws the next frame at every placement and starts the timer with that frame's delay.
 * Picture and hidden pointers are kept between ticks, so what they point to must outlive the
 * record.
 */
#include "richtext/pictures/picture_animator.h"

#include <algorithm>

namespace richtext {

void PictureAnimator::addAnimation(const AnimatedPicture* picture, WindowId window,
                                   const Placement& placement, std::uint32_t fill, const bool* hidden) {
    for (const auto& animation : animations_) {
        if (animation->picture == picture && animation->window == window) {
            animation->hidden = hidden;
            animation->fill = fill;
            animation->placements.push_back(placement);
            animation->stopped = false;
            // A picture drawn twice in one paint gets a second placement but keeps its running
            // timer, so its pace doesn't change.
            if (!animation->ticking && !animation->finished) {
                // Back in view: it steps on from the frame it stopped at.
                animation->ticking = true;
                host_.startTimer(window, kFirstTimerId + animation->sequence,
                                 picture->frameDelay(animation->frame));
            }
            return;
        }
    }
    auto animation = std::make_unique<Animation>();
    animation->picture = picture;
    animation->window = window;
    animation->fill = fill;
    animation->placements.push_back(placement);
    // Numbers of removed animations are not handed out again, so a late tick of one can't step a
    // newer animation.
    animation->sequence = nextSequence_++;
    animation->hidden = hidden;
    animation->ticking = true;
    host_.startTimer(window, kFirstTimerId + animation->sequence, picture->frameDelay(0));
    animations_.push_back(std::move(animation));
}

int PictureAnimator::getAnimationFrame(const AnimatedPicture* picture, WindowId window) const {
    for (const auto& animation : animations_) {
        if (animation->picture == picture && animation->window == window) {
            return animation->frame;
        }
    }
    return -1;
}

void PictureAnimator::clearPlacements(WindowId window) {
    for (const auto& animation : animations_) {
        if (animation->window == window) {
            animation->placements.clear();
        }
    }
}

void PictureAnimator::stopWindow(WindowId window) {
    for (const auto& animation : animations_) {
        if (animation->window == window) {
            // The timer is left running; a repaint before its next tick clears the mark and the
            // animation goes on undisturbed.
            animation->stopped = true;
        }
    }
}

void PictureAnimator::onAnimationTimer(unsigned sequence, WindowId window) {
    for (const auto& animation : animations_) {
        if (animation->sequence != sequence || animation->window != window) {
            continue;
        }
        const unsigned timerId = kFirstTimerId + animation->sequence;
        host_.killTimer(window, timerId);
        animation->ticking = false;
        if (animation->stopped || animation->finished) {
            return;  // out of view: no timer runs until a paint shows it again
        }
        const AnimatedPicture& picture = *animation->picture;
        if (picture.frameCount < 1) {
            return;
        }
        // With 3 frames, frame 2 wraps to 0 and counts one pass. A limit of 1 then stops at frame
        // 2, while a single frame never counts as wrapping.
        const int next = (animation->frame + 1) % picture.frameCount;
        if (next < animation->frame && picture.loopLimit != 0) {
            ++animation->loopsDone;
            if (animation->loopsDone >= picture.loopLimit) {
                animation->frame = picture.frameCount - 1;
                animation->finished = true;  // rests on its last frame
                return;
            }
        }
        animation->frame = next;
        // The flag is read at each tick; while it is set the frames still advance, undrawn.
        if (animation->hidden == nullptr || !*animation->hidden) {
            for (const Placement& placement : animation->placements) {
                host_.drawFrame(window, picture, next, placement, animation->fill);
            }
        }
        animation->ticking = true;
        host_.startTimer(window, timerId, picture.frameDelay(next));
        return;
    }
}

void PictureAnimator::remove(const std::function<bool(const Animation&)>& which) {
    std::erase_if(animations_, [&](const std::unique_ptr<Animation>& animation) {
        if (!which(*animation)) {
            return false;
        }
        // Also called for an animation whose timer is already dead, so the host must accept such
        // an id.
        host_.killTimer(animation->window, kFirstTimerId + animation->sequence);
        return true;
    });
}

void PictureAnimator::removeWindow(WindowId window) {
    remove([window](const Animation& animation) { return animation.window == window; });
}

void PictureAnimator::removePicture(const AnimatedPicture* picture) {
    remove([picture](const Animation& animation) { return animation.picture == picture; });
}

}  // namespace richtext

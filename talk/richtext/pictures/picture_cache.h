#pragma once
/// Decoded pictures by file, each file read and decoded once; a file that cannot be decoded is
/// remembered as such. Releasing a picture also ends its animations.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "richtext/pictures/decoded_picture.h"
#include "richtext/pictures/picture_animator.h"

namespace richtext {

struct CachedPicture {
    DecodedPicture picture;
    AnimatedPicture animation;  ///< what the animator steps through
};

class PictureCache {
public:
    /// Nothing when the file cannot be decoded.
    const CachedPicture* get(const std::string& path);
    /// Frees the picture; `onRelease` hears of it first (the animator drops its animations).
    void release(const std::string& path);
    void setReleaseHandler(std::function<void(const AnimatedPicture*)> onRelease) {
        onRelease_ = std::move(onRelease);
    }

private:
    std::map<std::string, std::unique_ptr<CachedPicture>> pictures_;
    std::function<void(const AnimatedPicture*)> onRelease_;
};

}  // namespace richtext

/*
 * Keeps decoded pictures in a map by path, with a copy of their frame delays for the animator;
 * entries stay until released.
 */
#include "richtext/pictures/picture_cache.h"

namespace richtext {

const CachedPicture* PictureCache::get(const std::string& path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        std::unique_ptr<CachedPicture> cached;
        if (auto decoded = decodePictureFile(std::filesystem::u8path(path))) {
            cached = std::make_unique<CachedPicture>();
            cached->picture = std::move(*decoded);
            cached->animation.frameCount = static_cast<int>(cached->picture.frames.size());
            cached->animation.loopLimit = cached->picture.loopLimit;
            for (const PictureFrame& frame : cached->picture.frames) {
                cached->animation.delaysMs.push_back(frame.delayMs);
            }
        }
        // A failed decode is stored as a null entry, so later calls return null without touching
        // the file until release forgets it.
        found = pictures_.emplace(path, std::move(cached)).first;
    }
    return found->second.get();
}

void PictureCache::release(const std::string& path) {
    const auto found = pictures_.find(path);
    if (found == pictures_.end()) {
        return;
    }
    // The handler runs while the address is still valid, since animations are matched by it.
    if (found->second && onRelease_) {
        onRelease_(&found->second->animation);
    }
    pictures_.erase(found);
}

}  // namespace richtext

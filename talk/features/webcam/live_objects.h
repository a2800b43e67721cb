#pragma once
/// The webcam objects that callbacks may still name: the toolkit and the host's list hand back
/// pointers after the object may be gone, so each is checked here before it is used.

#include <unordered_set>

namespace talk::webcam {

class LiveObjects {
public:
    static void add(const void* object) { objects().insert(object); }
    static void remove(const void* object) { objects().erase(object); }
    static bool contains(const void* object) { return object != nullptr && objects().contains(object); }

private:
    static std::unordered_set<const void*>& objects() {
        static std::unordered_set<const void*> live;
        return live;
    }
};

/// Registers its owner for its lifetime.
class LiveRegistration {
public:
    explicit LiveRegistration(const void* object) : object_(object) { LiveObjects::add(object_); }
    LiveRegistration(const LiveRegistration&) = delete;
    LiveRegistration& operator=(const LiveRegistration&) = delete;
    ~LiveRegistration() { LiveObjects::remove(object_); }

private:
    const void* object_;
};

}  // namespace talk::webcam

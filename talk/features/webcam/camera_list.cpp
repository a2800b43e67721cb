#include "talk/features/webcam/camera_list.h"

#include <array>

#include "sdk/list_protocol.h"

namespace talk::webcam {
namespace {

/// The three states of an icon or a button, all showing one image; the arrays live as long as the
/// set, which lives for one request.
class StateSet {
public:
    StateSet(const char* image, std::int32_t shownState) {
        images_.fill(image);
        ones_.fill(1);
        set_.count = static_cast<std::int32_t>(images_.size());
        set_.zeroWords = zeros_.data();
        set_.zeroBlocks = blocks_.data();
        set_.shownState = shownState;
        set_.oneWords = ones_.data();
        set_.imageNames = images_.data();
        set_.stateNames = sdk::kIconStates;
    }
    StateSet(const StateSet&) = delete;
    StateSet& operator=(const StateSet&) = delete;

    sdk::IconStateSet* get() { return &set_; }

private:
    std::array<std::int32_t, 3> zeros_{};
    std::array<std::array<std::int32_t, 4>, 3> blocks_{};
    std::array<std::int32_t, 3> ones_{};
    std::array<const char*, 3> images_{};
    sdk::IconStateSet set_{};
};

constexpr const char* kGroupText = "Webcam";
constexpr const char* kGroupType = "VideoGroup";
constexpr const char* kEntryType = "Video";
/// The shown state of a window entry's button: -1 shown, 0 hidden or minimized.
constexpr std::int32_t kButtonShown = -1;
constexpr std::int32_t kButtonHidden = 0;

}  // namespace

std::intptr_t CameraList::send(sdk::ListCode code, std::int32_t operation, std::intptr_t argument) {
    sdk::ListRequest request{
        .listId = host_.channelBarListId(), .operation = operation, .argument = argument};
    return host_.requests().request(sdk::Component::list, static_cast<std::int32_t>(code), sdk::kHostInstance,
                                    &request);
}

void CameraList::ensureGroup() {
    if (groupId_ != -1) {
        return;
    }
    StateSet icons("video_folder", 0);
    sdk::ListItem item = sdk::newListEntry();
    item.imageSetCount = 1;
    item.imageSet = icons.get();
    item.folder = 1;
    item.text = kGroupText;
    item.stateName = kGroupType;
    groupId_ = static_cast<std::int32_t>(send(sdk::ListCode::items,
                                              static_cast<std::int32_t>(sdk::ListOperation::add),
                                              reinterpret_cast<std::intptr_t>(&item)));
}

std::int32_t CameraList::addEntry(const std::string& text, void* owner, sdk::ListCallback onClick) {
    ensureGroup();
    StateSet icons("video", 0);
    StateSet button("minimize", kButtonShown);
    sdk::ListItem item = sdk::newListEntry();
    item.imageSetCount = 1;
    item.imageSet = icons.get();
    item.buttonSetCount = 1;
    item.buttonSet = button.get();
    item.parent = groupId_;
    item.text = text.c_str();
    item.owner = owner;
    item.stateName = kEntryType;
    item.clickCallback = onClick;
    return static_cast<std::int32_t>(send(sdk::ListCode::items,
                                          static_cast<std::int32_t>(sdk::ListOperation::add),
                                          reinterpret_cast<std::intptr_t>(&item)));
}

void CameraList::removeEntry(std::int32_t& entryId) {
    if (entryId == -1) {
        return;
    }
    std::int32_t removed = entryId;
    entryId = -1;
    send(sdk::ListCode::items, static_cast<std::int32_t>(sdk::ListOperation::remove),
         reinterpret_cast<std::intptr_t>(&removed));
    if (groupId_ == -1) {
        return;
    }
    sdk::ListItem group{};
    group.entryId = groupId_;
    if (send(sdk::ListCode::countChildren, sdk::kCountChildren, reinterpret_cast<std::intptr_t>(&group)) ==
        0) {
        std::int32_t groupEntry = groupId_;
        groupId_ = -1;
        send(sdk::ListCode::items, static_cast<std::int32_t>(sdk::ListOperation::remove),
             reinterpret_cast<std::intptr_t>(&groupEntry));
    }
}

void CameraList::setWindowShown(std::int32_t entryId, bool shown) {
    StateSet button("minimize", shown ? kButtonShown : kButtonHidden);
    sdk::ListItem item{};
    item.entryId = entryId;
    item.position = sdk::kStateSetsChange;
    item.changedSet = sdk::kButtonSetChanged;
    item.buttonSet = button.get();
    send(sdk::ListCode::items, static_cast<std::int32_t>(sdk::ListOperation::update),
         reinterpret_cast<std::intptr_t>(&item));
}

}  // namespace talk::webcam

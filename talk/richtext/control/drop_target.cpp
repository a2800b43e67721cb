/*
 * Puts a window under OLE drag and drop and passes dropped text to a callback. DragEnter settles
 * whether the data can be taken, DragOver combines that answer with a fresh call of accepts_, and
 * Drop asks accepts_ once more before it fetches the text.
 */
#include "richtext/control/drop_target.h"

#include "richtext/control/clipboard.h"

namespace richtext {
namespace {

FORMATETC textFormat() {
    return {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

DropTarget::DropTarget(std::function<bool()> accepts, std::function<void(const std::string&)> drop)
    : accepts_(std::move(accepts)), drop_(std::move(drop)) {}

bool DropTarget::registerWith(HWND window) {
    if (!oleStarted_) {
        // S_FALSE, given when OLE already runs on this thread, also counts as success and needs
        // its own OleUninitialize, so the flag covers it.
        oleStarted_ = SUCCEEDED(::OleInitialize(nullptr));
    }
    window_ = window;
    return SUCCEEDED(::RegisterDragDrop(window, this));
}

void DropTarget::revoke() {
    if (window_ != nullptr) {
        ::RevokeDragDrop(window_);
        window_ = nullptr;
    }
    // OLE goes down after the window's registration, which depends on it. Clearing both fields
    // makes a second call do nothing.
    if (oleStarted_) {
        ::OleUninitialize();
        oleStarted_ = false;
    }
}

HRESULT DropTarget::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    FORMATETC format = textFormat();
    // The test is for S_OK itself, because S_FALSE would pass SUCCEEDED.
    dragAccepted_ = accepts_() && data != nullptr && data->QueryGetData(&format) == S_OK;
    if (effect != nullptr && !dragAccepted_) {
        *effect = DROPEFFECT_NONE;
    }
    return dragAccepted_ ? S_OK : E_UNEXPECTED;
}

HRESULT DropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    if (effect != nullptr && !(dragAccepted_ && accepts_())) {
        *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    if (!accepts_() || data == nullptr) {
        if (effect != nullptr) {
            *effect = DROPEFFECT_NONE;
        }
        return E_UNEXPECTED;
    }
    FORMATETC format = textFormat();
    STGMEDIUM medium{};
    const HRESULT result = data->GetData(&format, &medium);
    if (FAILED(result)) {
        return result;
    }
    // The text is copied out first, since releasing the medium frees its memory block.
    const std::string text = globalBlockText(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    drop_(text);
    return result;
}

}  // namespace richtext

#pragma once
/// The OLE drop target of one control: text dropped on the edit box is handed to the control as a
/// plain-text paste; the display and a locked box refuse drops.

#include <ole2.h>
#include <windows.h>

#include <functional>
#include <string>

namespace richtext {

class DropTarget : public IDropTarget {
public:
    /// `accepts` says whether drops are taken now; `drop` receives the dropped text.
    DropTarget(std::function<bool()> accepts, std::function<void(const std::string&)> drop);

    bool registerWith(HWND window);
    void revoke();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    // The control owns the object: counting does nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    std::function<bool()> accepts_;
    std::function<void(const std::string&)> drop_;
    HWND window_ = nullptr;
    bool oleStarted_ = false;
    bool dragAccepted_ = false;
};

}  // namespace richtext

// Opens the stand-in preferences frame over sample settings with one page shown (the page named
// first on the command line, else "Display"; a second argument is the connection's own buddy
// icon), and runs until the frame is closed: a way to look at the pages' layouts and try them, the
// word-match editor of "Add..." and "Edit..." included.
#include <ole2.h>
#include <windows.h>

#include <string>

#include "sample_talk.h"
#include "talk/features/prefs/page_table.h"
#include "talk/features/prefs/word_match_editors.h"

int main(int argc, char** argv) {
    using namespace talk::prefs;
    ::OleInitialize(nullptr);
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    testing::SampleTalk talk(module);
    if (argc > 2) {  // a picture for the connection's own icon
        talk.settings.personalIcons.push_back({0, 1700000000, 0, std::string("EFnet"), argv[2]});
    }
    // The real word-match editors, so that "Add..." and "Edit..." open them.
    static const sdk::Events noEvents;
    WordMatchEditorHost editorHost;
    editorHost.module = module;
    editorHost.host = &talk.services.icons;
    editorHost.book = &talk.services.words;
    editorHost.events = []() -> const sdk::Events& { return noEvents; };
    editorHost.media = [] { return std::vector<std::string>{"All", "IRC"}; };
    editorHost.page = [&talk] { return talk.dialogs.window(PageId::wordMatching); };
    editorHost.refreshRow = [&talk](WordEntryKey key) { talk.dialogs.refreshWordMatchRow(key); };
    WordMatchEditors editors(std::move(editorHost));
    talk.services.words.setEditors(&editors);
    HWND frame = testing::makeFrame(module, talk.pages);
    if (frame == nullptr) {
        return 1;
    }
    const std::string entry = argc > 1 ? argv[1] : "Display";
    std::string topic = "Windows";
    for (const PageInfo& page : pageTable()) {
        if (page.name == entry) {
            topic = std::string(page.topic);
        }
    }
    testing::showPage(frame, talk.pages, topic, entry.c_str());
    ::ShowWindow(frame, SW_SHOW);
    ::SetWindowPos(frame, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    MSG message;
    while (::IsWindow(frame) && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!::IsDialogMessageA(frame, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    ::OleUninitialize();
    return 0;
}

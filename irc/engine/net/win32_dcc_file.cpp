#include "irc/engine/net/win32_dcc_file.h"

namespace irc::win32dcc {

std::unique_ptr<DccFile> DccFile::open(const std::string& path, FileOpen mode) {
    DWORD access = GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
        case FileOpen::read:
            access = GENERIC_READ;
            break;
        case FileOpen::replace:
            disposition = CREATE_ALWAYS;
            break;
        case FileOpen::createNew:
            disposition = CREATE_NEW;
            break;
        case FileOpen::append:
            break;
    }
    win32::File handle(::CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        return nullptr;
    }
    std::unique_ptr<DccFile> file(new DccFile(std::move(handle)));
    if (mode == FileOpen::append) {
        LARGE_INTEGER none{};
        if (!::SetFilePointerEx(file->handle_.get(), none, nullptr, FILE_END)) {
            return nullptr;
        }
    }
    return file;
}

std::optional<std::uint64_t> DccFile::size() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_.get(), &size) || size.QuadPart < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool DccFile::seek(std::uint64_t position) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    return ::SetFilePointerEx(handle_.get(), to, nullptr, FILE_BEGIN) != 0;
}

std::optional<std::size_t> DccFile::read(std::span<char> into) {
    std::size_t total = 0;
    while (total < into.size()) {
        DWORD got = 0;
        if (!::ReadFile(handle_.get(), into.data() + total, static_cast<DWORD>(into.size() - total), &got,
                        nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    return total;
}

bool DccFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace irc::win32dcc

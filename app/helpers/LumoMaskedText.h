#pragma once

// Secrets that come from build settings (the passwords of the shipped configuration and of
// downloaded course files), kept in the binary only masked: each byte is mixed with a mask of
// its position at compile time, so the plain text never appears in the program. The plain text
// exists only inside an Unmasked, which wipes it when it goes.
//
//     constexpr LumoMaskedText<sizeof(SOME_SETTING) - 1> kMasked(SOME_SETTING);
//     LumoMaskedText<...>::Unmasked plain = kMasked.unmask();   // plain.text()
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class LumoUnmaskedText {
public:
    explicit LumoUnmaskedText(std::string text) : text_(std::move(text)) {}
    LumoUnmaskedText(const LumoUnmaskedText&) = delete;
    LumoUnmaskedText& operator=(const LumoUnmaskedText&) = delete;
    ~LumoUnmaskedText();
    std::string_view text() const { return text_; }

private:
    std::string text_;
};

template <std::size_t N> class LumoMaskedText {
public:
    constexpr explicit LumoMaskedText(const char (&text)[N + 1])
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes_[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(text[i]) ^ maskByte(i));
    }

    LumoUnmaskedText unmask() const
    {
        std::string text(N, '\0');
        for (std::size_t i = 0; i < N; ++i)
            text[i] = static_cast<char>(bytes_[i] ^ maskByte(i));
        return LumoUnmaskedText(std::move(text));
    }

private:
    static constexpr std::uint8_t maskByte(std::size_t index)
    {
        return static_cast<std::uint8_t>(0xA7 ^ (index * 0x3D + 0x11));
    }

    std::array<std::uint8_t, N> bytes_{};
};

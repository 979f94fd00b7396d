// The VGA adapter as the magazine programs it: BIOS mode sets, I/O ports and the memory at A000h.
#pragma once
#include <cstdint>

namespace machine {

constexpr uint8_t kMode13h = 0x13;  // 320x200, 256 colours, linear 64000 bytes
constexpr uint8_t kMode12h = 0x12;  // 640x480, 16 colours, four planes of 38400 bytes
constexpr uint8_t kMode03h = 0x03;  // 80x25 colour text

// int 10h, AH = 0: sets the mode, clears the screen, loads the mode's default colours.
void SetVideoMode(uint8_t mode);
uint8_t VideoMode();

// Port I/O: 3C0h attribute controller, 3C4h/3C5h sequencer (map mask at index 2), 3C6h pixel
// mask, 3C7h/3C8h/3C9h DAC, 3CEh/3CFh graphics controller (read map select at index 4), 3DAh
// input status (bit 3: vertical retrace; reading it resets the attribute flip-flop).
void Out(uint16_t port, uint8_t value);
uint8_t In(uint16_t port);

// The frame buffer at A000h, by offset into the segment. In mode 13h a byte is a pixel; in mode
// 12h a write goes to every plane enabled in the map mask and a read comes from the plane named
// by the read map select. Offsets outside the shown memory (64000 bytes in mode 13h, 38400 per
// plane in mode 12h) are ignored on write and read as 0.
void PokeVideo(uint32_t offset, uint8_t value);
uint8_t PeekVideo(uint32_t offset);
void PokeVideoBlock(uint32_t offset, const uint8_t* source, uint32_t count);
void PeekVideoBlock(uint32_t offset, uint8_t* destination, uint32_t count);

}  // namespace machine

#pragma once

#include <cstdint>

class QWidget;
class TComPort;

// Waits for the port's newest pending transfer to end while the user sees how much of total
// bytes has gone, with a Cancel that stops the wait; false when the user cancelled.
bool WaitWithProgress(const TComPort& port, std::uint32_t total, QWidget* parent);

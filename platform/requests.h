#pragma once

#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

// The slots through which a lower layer asks a window above it. A window installs its answer
// by assigning a function to the slot (nullptr takes it back). The slot's type says whether
// the request may be absent:
// - Request: the windows that answer it exist from the program's start to its end, so asking
//   it uninstalled is a programming fault. A debug build stops there and names the asking
//   function; a release build answers as a missing window would.
// - OptionalRequest: its window comes and goes (the legend, the animation dialog, the plotter
//   while it writes); asked while absent, it does nothing.
namespace platform {

template <typename Signature>
class RequestSlot;

template <typename R, typename... Args>
class RequestSlot<R(Args...)> {
public:
    RequestSlot() = default;
    // Implicit, so a window installs with `slot = answer;` and uninstalls with `slot = nullptr;`.
    template <std::convertible_to<std::function<R(Args...)>> Answer>
    RequestSlot(Answer answer) : answer_(std::move(answer)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool Installed() const { return static_cast<bool>(answer_); }

protected:
    std::function<R(Args...)> answer_;
};

// A release build goes on as if the window were missing.
inline void Uninstalled([[maybe_unused]] const char* asker) {
#ifndef NDEBUG
    std::fprintf(stderr, "%s asked a request no window installed\n", asker);
    std::abort();
#endif
}

template <typename Signature>
class Request;

// A question: `absent` is the release build's answer while nothing is installed.
template <typename R, typename... Args>
class Request<R(Args...)> : public RequestSlot<R(Args...)> {
public:
    using RequestSlot<R(Args...)>::RequestSlot;

    R AskOr(R absent, Args... args, const char* asker = __builtin_FUNCTION()) const {
        if (!this->Installed()) {
            Uninstalled(asker);
            return absent;
        }
        return this->answer_(std::forward<Args>(args)...);
    }
};

template <typename... Args>
class Request<void(Args...)> : public RequestSlot<void(Args...)> {
public:
    using RequestSlot<void(Args...)>::RequestSlot;

    void Ask(Args... args, const char* asker = __builtin_FUNCTION()) const {
        if (!this->Installed()) return Uninstalled(asker);
        this->answer_(std::forward<Args>(args)...);
    }
};

template <typename Signature>
class OptionalRequest;

template <typename... Args>
class OptionalRequest<void(Args...)> : public RequestSlot<void(Args...)> {
public:
    using RequestSlot<void(Args...)>::RequestSlot;

    void Ask(Args... args) const {
        if (this->Installed()) this->answer_(std::forward<Args>(args)...);
    }
};

}  // namespace platform

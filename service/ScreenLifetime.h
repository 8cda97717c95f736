#pragma once

#include <memory>

// A token that lives exactly as long as the object holding it. The service client keeps only a
// weak reference to it with each request, so a reply never calls back a screen that is gone.
class ScreenLifetime {
public:
    ScreenLifetime() = default;
    // A copy is another object with a life of its own.
    ScreenLifetime(const ScreenLifetime&) : ScreenLifetime() {}
    ScreenLifetime& operator=(const ScreenLifetime&) { return *this; }

    std::weak_ptr<const void> lifetimeToken() const { return _token; }

protected:
    ~ScreenLifetime() = default;
    // Replies to the requests made so far no longer reach this object; later requests do.
    void forgetRequests() { _token = std::make_shared<char>(0); }

private:
    std::shared_ptr<const void> _token = std::make_shared<char>(0);
};

#pragma once

#include <functional>
#include <memory>
#include <utility>

// One of the app's shared services (the store, the price service client, the station list
// refresh) as its owner installed it: the app delegate, or a test. Code that cannot be handed the
// service, such as a screen made from a layout, asks for the newest installation's. When an
// installation ends, the one before it is asked for again, and a service that the installation
// made goes with it. Used on the main thread only.
template <typename Service> class Installed {
public:
    using Maker = std::function<std::unique_ptr<Service>()>;

    // Installs `service`, which the caller keeps alive while the installation lives.
    explicit Installed(Service& service) : _service(&service) { link(); }
    // Installs the service that `make` makes when it is first asked for, owned by the
    // installation. `make` never returns null.
    explicit Installed(Maker make) : _make(std::move(make)) { link(); }
    ~Installed() { unlink(); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // The newest living installation's service, or null when none lives.
    static Service* current() { return _newest ? &_newest->get() : nullptr; }

    // This installation's service, made now when it is the first ask.
    Service& get() {
        if (!_service) {
            _owned = _make();
            _service = _owned.get();
        }
        return *_service;
    }

private:
    void link() {
        _before = _newest;
        _newest = this;
    }
    // Installations usually end newest first, but any order keeps the others in place.
    void unlink() {
        for (Installed** at = &_newest; *at; at = &(*at)->_before) {
            if (*at == this) {
                *at = _before;
                return;
            }
        }
    }

    static inline Installed* _newest = nullptr;
    Installed* _before = nullptr;
    Service* _service = nullptr;
    Maker _make;
    std::unique_ptr<Service> _owned;
};

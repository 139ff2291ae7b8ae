#pragma once
// Runs a clean-up step however the scope is left: the try/finally of this code base.

#include <utility>

template <typename F>
class ScopeExit {
  public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action_(); }

  private:
    F action_;
};

#pragma once
// The embedded web view seam: the site recipe window shows pages in it. The
// real one (ui/) builds its browser engine only when first shown; the
// window's model only asks it to load, print and tell its address.

#include <chrono>
#include <string>

namespace zy {

class WebView {
 public:
  virtual ~WebView() = default;
  // Loads the address, after `delay` when one is given (a later load waits for it).
  virtual void Load(const std::string& address, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) = 0;
  // The address of the page shown now ("about:blank" before any).
  virtual std::string CurrentAddress() const = 0;
  virtual void PrintPreview() = 0;
  virtual void Print() = 0;
};

}  // namespace zy

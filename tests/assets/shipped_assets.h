#pragma once

#include <set>
#include <string>

// The asset folder that ships (the build stages it from the built one): its
// files, and the images it holds on its atlas pages, which the game asks for
// by their own names.
class ShippedAssets {
 public:
  explicit ShippedAssets(const std::string& dir);
  static const ShippedAssets& shared();  // the build's staged folder

  const std::string& dir() const { return dir_; }
  const std::set<std::string>& files() const { return files_; }
  bool onPage(const std::string& name) const { return frames_.count(name) != 0; }
  // What the game may ask for: a file of the folder or an image on a page.
  bool has(const std::string& name) const { return files_.count(name) != 0 || onPage(name); }

 private:
  std::string dir_;
  std::set<std::string> files_, frames_;
};

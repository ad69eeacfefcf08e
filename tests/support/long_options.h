// The long options (--name) that a text names, and how two lists of them differ: for the tests
// that hold the manual page and the shell completions to what skdemo --help lists.
#pragma once

#include <regex>
#include <set>
#include <string>

namespace sk::test {

inline std::set<std::string> long_options_in(const std::string& text) {
  static const std::regex option("--[a-z][a-z0-9-]*");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

// One line for each side naming what only it has; empty when the two agree.
inline std::string option_differences(const std::set<std::string>& help,
                                      const std::set<std::string>& other,
                                      const std::string& other_name) {
  std::string only_help, only_other;
  for (const std::string& o : help)
    if (!other.contains(o)) only_help += " " + o;
  for (const std::string& o : other)
    if (!help.contains(o)) only_other += " " + o;
  std::string out;
  if (!only_help.empty())
    out += "in skdemo --help but not in " + other_name + ":" + only_help + "\n";
  if (!only_other.empty())
    out += "in " + other_name + " but not in skdemo --help:" + only_other + "\n";
  return out;
}

}  // namespace sk::test

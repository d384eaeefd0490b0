// A stand-in for the programs Fernbook starts (the system opener, the D-Bus call): it writes the
// descriptors it was started with and its environment to NAME.fds and NAME.env in the folder
// FERNBOOK_TEST_REPORTS names, NAME being the name it was started under, and exits 0.
#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

extern char** environ;

int main(int, char** argv) {
  const char* folder = std::getenv("FERNBOOK_TEST_REPORTS");
  if (folder == nullptr) {
    return 2;
  }
  std::string name = argv[0];
  name = name.substr(name.rfind('/') + 1);
  std::set<int> open;
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) {
    return 3;
  }
  while (const dirent* entry = ::readdir(fds)) {
    if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != ::dirfd(fds)) {
      open.insert(std::atoi(entry->d_name));
    }
  }
  ::closedir(fds);
  std::ofstream listed(std::string(folder) + "/" + name + ".fds");
  for (const int fd : open) {
    listed << fd << "\n";
  }
  std::ofstream env(std::string(folder) + "/" + name + ".env");
  for (char** entry = environ; *entry != nullptr; ++entry) {
    env << *entry << "\n";
  }
  return 0;
}

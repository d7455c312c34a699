// zephyrion-pack run as a program on containers the tests write themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/formats/file_io.hpp"
#include "tests/formats/sample_assets.hpp"

namespace zephyrion::testing {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// What one run of the tool left behind. The exit code is -1 when the command did not exit
// normally.
struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

std::string ReadText(const fs::path& file) {
  const Bytes bytes = ReadFileBytes(file);
  return {bytes.begin(), bytes.end()};
}

void WriteText(const fs::path& file, const std::string& text) {
  WriteFileBytes(file, Bytes(text.begin(), text.end()));
}

// Inside single quotes the shell treats only the quote itself as special, so a quote is written by
// closing the string, adding an escaped quote and opening it again: a'b becomes 'a'\''b'. Without
// this, names holding spaces, semicolons or control characters would change the command.
std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class PackTool : public ::testing::Test {
 protected:
  // The work folder lies one level below the root, so tests can list it and see only what they and
  // the tool put there.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("zephyrion-pack-" + std::to_string(getpid()));
    fs::remove_all(root_);
    work_ = root_ / "work";
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The tool, stopped after 20 s (a read that waits on a FIFO would never end).
  Outcome Run(const std::vector<std::string>& args) {
    std::string command = "timeout 20 " + ShellQuoted(ZEPHYRION_PACK);
    for (const std::string& arg : args)
      command += ' ' + ShellQuoted(arg);
    // Both files are overwritten by the next run, so their text is read into the Outcome at once.
    const fs::path out = root_ / "stdout", err = root_ / "stderr";
    command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
    // system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only if
    // WIFEXITED holds. When the time runs out, timeout exits with 124, which none of the tests
    // expects, so a hanging tool shows up as a failure.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
  }

  // Runs the tool and expects success, returning its standard output.
  std::string Ok(const std::vector<std::string>& args) {
    // A warning on standard error counts as a failure too. EXPECT is used because the ASSERT
    // macros cannot stand in a function that returns a value.
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  }

  fs::path Write(const std::string& name, const Bytes& bytes) {
    WriteFileBytes(work_ / name, bytes);
    return work_ / name;
  }

  fs::path root_;  // the tool's output files beside the work folder
  fs::path work_;
};

TEST_F(PackTool, ImageListRoundTrip) {
  const std::vector<ImageRecord> images = SampleImages();
  const fs::path list = Write("Images1.dxg", SerializeImageList(images));

  // The pattern column shows the stored numbers, zeros included, while the patterns column shows
  // the derived count: 3x2 cut 1x0 gives 3. The last column has the colour, or "no" when the image
  // is not transparent.
  EXPECT_EQ(Ok({"list", list}),
            "index  name  picture  pattern  patterns  transparent\n"
            "    0  Ship      4x2      2x2         2  #ff00ff\n"
            "    1  Shot      1x1      0x0         1  no\n"
            "    2  Bom       3x2      1x0         3  no\n");

  // Both sides are parsed first, so spacing and the order of keys do not matter, only the values
  // and the order of the items.
  EXPECT_EQ(Json::parse(Ok({"list", "--json", list})), Json::parse(R"([
    {"index": 0, "name": "Ship", "width": 4, "height": 2, "patternWidth": 2,
     "patternHeight": 2, "patternCount": 2, "transparent": true},
    {"index": 1, "name": "Shot", "width": 1, "height": 1, "patternWidth": 0,
     "patternHeight": 0, "patternCount": 1, "transparent": false},
    {"index": 2, "name": "Bom", "width": 3, "height": 2, "patternWidth": 1,
     "patternHeight": 0, "patternCount": 3, "transparent": false}])"));

  const fs::path dir = work_ / "unpacked";
  EXPECT_EQ(Ok({"unpack", list, dir}), "unpacked 3 images into " + dir.string() + "\n");
  // The manifest keeps the pattern size as stored and the colour even where transparent is false.
  // Both are fields of the container, so packing could not restore the same bytes without them.
  EXPECT_EQ(Json::parse(ReadText(dir / "manifest.json")), Json::parse(R"({"kind": "images",
    "items": [
      {"name": "Ship", "file": "000-Ship.png", "patternWidth": 2, "patternHeight": 2,
       "transparent": true, "transparentColor": "#ff00ff"},
      {"name": "Shot", "file": "001-Shot.png", "patternWidth": 0, "patternHeight": 0,
       "transparent": false, "transparentColor": "#000000"},
      {"name": "Bom", "file": "002-Bom.png", "patternWidth": 1, "patternHeight": 0,
       "transparent": false, "transparentColor": "#000000"}]})"));
  EXPECT_EQ(ReadFileBytes(dir / "000-Ship.png"), images[0].png);
  EXPECT_EQ(ReadFileBytes(dir / "002-Bom.png"), images[2].png);

  const fs::path repacked = work_ / "again.dxg";
  EXPECT_EQ(Ok({"pack", dir, repacked}), "");
  // Byte equality covers the whole chain: the manifest's fields, the order of the items and the
  // untouched PNG files.
  EXPECT_EQ(ReadFileBytes(repacked), ReadFileBytes(list));
}

// The sounds play at 44100 frames a second, so 441 frames last 10 ms and 22050 last 500 ms. The
// name column is as wide as its longest name, here "BossBom".
TEST_F(PackTool, SoundListRoundTrip) {
  const fs::path list =
      Write("Sounds.dxw", SerializeSoundList({MakeSound("Hit", 441), MakeSound("BossBom", 22050)}));
  EXPECT_EQ(Ok({"list", list}),
            "index  name      ms\n"
            "    0  Hit       10\n"
            "    1  BossBom  500\n");
  EXPECT_EQ(Json::parse(Ok({"list", "--json", list})),
            Json::parse(R"([{"index": 0, "name": "Hit", "ms": 10},
                            {"index": 1, "name": "BossBom", "ms": 500}])"));
  const fs::path dir = work_ / "sounds";
  Ok({"unpack", list, dir});
  EXPECT_EQ(Json::parse(ReadText(dir / "manifest.json")),
            Json::parse(R"({"kind": "sounds", "items": [{"name": "Hit", "file": "000-Hit.wav"},
                            {"name": "BossBom", "file": "001-BossBom.wav"}]})"));
  // The output's extension has to suit the manifest's kind; packing images into a .dxw file is
  // refused in the test of bad input.
  Ok({"pack", dir, work_ / "again.dxw"});
  EXPECT_EQ(ReadFileBytes(work_ / "again.dxw"), ReadFileBytes(list));
}

// Item names may hold anything printable; the files written for them stay inside the
// folder under plain names, and the names survive in the manifest.
TEST_F(PackTool, UnsafeNamesNeverLeaveTheFolder) {
  // The last two names differ by more than case, so the list accepts them both. "manifest" is
  // there because a picture saved under that bare name would come close to the tool's own file.
  const std::vector<std::string> names = {"../escape", "..",       ".",         "a/b",
                                          "/etc/abs",  "x,y;z",    "C:\\win",   "名前",
                                          "-rf",       "manifest", "SAME_name", "same-name"};
  std::vector<ImageRecord> images;
  for (const std::string& name : names)
    images.push_back(MakeImage(name, 1, 1));
  const fs::path list = Write("unsafe.dxg", SerializeImageList(images));
  const fs::path dir = work_ / "out";
  Ok({"unpack", list, dir});

  // Any file written beside the output folder, as a joined "../" path would do, turns up as an
  // extra entry in this set.
  std::set<fs::path> inWork;
  for (const auto& entry : fs::directory_iterator(work_))
    inWork.insert(entry.path().filename());
  EXPECT_EQ(inWork, (std::set<fs::path>{"unsafe.dxg", "out"}));
  EXPECT_FALSE(fs::exists(root_ / "escape"));

  // The three digits are the item's index, which keeps files apart even when their cleaned names
  // are equal. The part after the dash may be empty.
  const std::regex plainName(R"(\d{3}-[A-Za-z0-9_-]*\.png|manifest\.json)");
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // A name such as "a/b" used as a path would make a subfolder, which the recursive walk meets
    // and this check rejects.
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    EXPECT_TRUE(std::regex_match(entry.path().filename().string(), plainName)) << entry.path();
    ++files;
  }
  // 12 pictures and the manifest make 13. Two items written to the same file would make the number
  // smaller.
  EXPECT_EQ(files, names.size() + 1);

  const Json manifest = Json::parse(ReadText(dir / "manifest.json"));
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(manifest["items"][i]["name"], names[i]);
  // Each replaced character becomes one underscore: the two dots and the slash give three. The two
  // characters of item 7 give two, although they take six bytes in UTF-8.
  EXPECT_EQ(manifest["items"][0]["file"], "000-___escape.png");
  EXPECT_EQ(manifest["items"][7]["file"], "007-__.png");

  // The real names come back from the manifest, not from the file names, so the packed list equals
  // the first one.
  Ok({"pack", dir, work_ / "again.dxg"});
  EXPECT_EQ(ReadFileBytes(work_ / "again.dxg"), ReadFileBytes(list));
}

TEST_F(PackTool, BadInputFailsWithAMessage) {
  const fs::path images = Write("Images1.dxg", SerializeImageList(SampleImages()));
  const fs::path junk = Write("junk.bin", Bytes(100, 'j'));
  Bytes cut = ReadFileBytes(images);
  // Losing the last byte leaves the final picture shorter than its stated length, so the error
  // must point at item 2.
  cut.resize(cut.size() - 1);
  const fs::path truncated = Write("cut.dxg", cut);
  const fs::path busy = work_ / "busy";
  fs::create_directories(busy);
  WriteText(busy / "keep.txt", "mine");
  const fs::path unpacked = work_ / "unpacked";
  Ok({"unpack", images, unpacked});
  const fs::path manifest = unpacked / "manifest.json";
  const std::string goodManifest = ReadText(manifest);

  // Each case may first replace one piece of the unpacked manifest.
  const struct {
    std::vector<std::string> args;
    // 2 stands for a wrong command line, 1 for a command that was understood but failed on its
    // files.
    int exitCode;
    std::string message;
    // An empty from leaves the manifest as it was. Otherwise the text must occur in the manifest
    // exactly, spacing included. The width 4294967298 is 2^32 + 2: cut to 32 bits it would become
    // the valid 2 and pass unnoticed. "ship" clashes with "Ship", and its offset is 130 because
    // item 0 takes 118 bytes after the 12 byte header.
    std::string from = "", to = "";
  } cases[] = {
      {{}, 2, "A subcommand is required"},
      {{"list"}, 2, "FILE is required"},
      {{"shrink", images}, 2, "unknown command 'shrink'"},
      {{"list", work_ / "missing.dxg"}, 1, "cannot open '" + (work_ / "missing.dxg").string()},
      {{"list", junk}, 1, "is neither an image list nor a sound list"},
      {{"list", truncated}, 1, "cut.dxg': image list item 2 at offset"},
      {{"unpack", images, busy}, 1, "already exists and is not an empty folder"},
      {{"unpack", images, images}, 1, "already exists and is not an empty folder"},
      {{"pack", unpacked, work_ / "out.dxw"}, 1, "holds images but"},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "\"file\" must name a file in the folder itself",
       "000-Ship.png",
       "../Images1.dxg"},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "item 0 has an unknown key \"patternwidth\"",
       "\"patternWidth\"",
       "\"patternwidth\""},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "pattern 9x2 is larger than the 4x2 picture",
       "\"patternWidth\": 2",
       "\"patternWidth\": 9"},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "\"patternWidth\" must be a 32-bit integer",
       "\"patternWidth\": 2",
       "\"patternWidth\": 4294967298"},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "item 1 at offset 130 ('ship') cannot be written",
       "\"Shot\"",
       "\"ship\""},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "\"transparentColor\" must be \"#rrggbb\"",
       "#ff00ff",
       "magenta"},
      {{"pack", unpacked, work_ / "out.dxg"},
       1,
       "\"kind\" must be \"images\" or \"sounds\"",
       "\"images\"",
       "\"music\""},
      {{"pack", unpacked, work_ / "out.dxg"}, 1, "is not valid JSON: ", "{", "["},
      {{"pack", unpacked, work_ / "out.dxg"}, 1, "cannot open", "002-Bom.png", "gone.png"},
  };
  for (const auto& c : cases) {
    std::string text = goodManifest;
    // Only the first match is replaced, so the pattern width cases alter item 0. If from is not
    // found, replace throws out_of_range and the test fails instead of running an unaltered case.
    if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
    // Starts from the good text in each round, so one case's damage does not reach the next.
    WriteText(manifest, text);
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.message;
    EXPECT_THAT(outcome.err, HasSubstr(c.message));
    EXPECT_THAT(outcome.err, ::testing::StartsWith("zephyrion-pack: "));
  }
  EXPECT_EQ(ReadText(busy / "keep.txt"), "mine");
  // None of the failing pack runs may leave an output file, not even a partial one.
  EXPECT_FALSE(fs::exists(work_ / "out.dxg"));
}

// A FIFO would hang the tool, /dev/zero fill its memory, a link reach any file of the
// system, a huge file be read whole before it is refused: none is read.
TEST_F(PackTool, OnlyRegularFilesInsideTheFolderAreRead) {
  const fs::path list = Write("Images1.dxg", SerializeImageList(SampleImages()));
  const fs::path dir = work_ / "unpacked";
  Ok({"unpack", list, dir});
  // The files outside the folder are valid copies, so following the link would let packing
  // succeed. Only the check on the link itself can cause the refusal.
  const fs::path elsewhere = root_ / "elsewhere.png";
  fs::copy_file(dir / "000-Ship.png", elsewhere);
  fs::copy_file(dir / "manifest.json", root_ / "manifest.json");
  const std::string huge = std::to_string(kMaxReadBytes + 1);
  const struct {
    const char* file;
    std::function<void(const fs::path&)> make;
    std::string message;
  } cases[] = {
      {"000-Ship.png", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); },
       "it is a symbolic link, not a regular file"},
      {"000-Ship.png", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is a symbolic link"},
      {"000-Ship.png", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "it is a FIFO"},
      {"000-Ship.png",
       [](const fs::path& p) {
         WriteFileBytes(p, {});
         fs::resize_file(p, kMaxReadBytes + 1);  // sparse: nothing is stored
       },
       "it is " + huge + " bytes long, more than the"},
      {"manifest.json", [&](const fs::path& p) { fs::create_symlink(root_ / "manifest.json", p); },
       "it is a symbolic link"},
      {"manifest.json", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "it is a FIFO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path member = dir / c.file;
    const fs::path kept = root_ / "kept";
    // The real member is moved aside because the special file is made under the same name, which
    // must be free. It is put back at the end of the round, so the cases do not depend on each
    // other.
    fs::rename(member, kept);
    c.make(member);
    const Outcome outcome = Run({"pack", dir, work_ / "out.dxg"});
    EXPECT_EQ(outcome.exitCode, 1);
    // The message must name the replaced member, which shows that the run failed on it and not on
    // another file.
    EXPECT_THAT(outcome.err, HasSubstr("'" + member.string() + "': " + c.message));
    // Removing a symbolic link deletes the link, not the file it points to, so the copies outside
    // stay for later cases.
    fs::remove(member);
    fs::rename(kept, member);
  }
  EXPECT_FALSE(fs::exists(work_ / "out.dxg"));
  // Packing works again once the members are back, so the refusals above came from the special
  // files and not from a damaged folder.
  Ok({"pack", dir, work_ / "out.dxg"});

  const fs::path fifo = work_ / "Sounds.dxw";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The same rule holds for a path given directly on the command line. Spelling out the pair type
  // in the first element lets the others be plain braces.
  for (const auto& [file, kind] :
       {std::pair<fs::path, std::string>{"/dev/zero", "a character device"},
        {fifo, "a FIFO"},
        {work_, "a folder"}}) {
    const Outcome outcome = Run({"list", file});
    EXPECT_EQ(outcome.exitCode, 1) << file;
    EXPECT_THAT(outcome.err, HasSubstr("'" + file.string() + "': it is " + kind));
  }
}

// Packing or unpacking never replaces a device, a FIFO or a folder with a file of its own.
TEST_F(PackTool, OnlyARegularFileIsReplaced) {
  const fs::path list = Write("Images1.dxg", SerializeImageList(SampleImages()));
  // Unpacked outside the work folder, so that the work folder holds just four entries: the list
  // and the three targets.
  const fs::path dir = root_ / "unpacked";
  Ok({"unpack", list, dir});
  const fs::path fifo = work_ / "fifo.dxg", device = work_ / "null.dxg", folder = work_ / "d.dxg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Writing through this link would appear to succeed while the data vanished, and replacing the
  // link would put a regular file there. Both are ruled out by the expected error and the
  // unchanged type.
  fs::create_symlink("/dev/null", device);
  fs::create_directory(folder);
  for (const auto& [target, kind] : {std::pair<fs::path, std::string>{fifo, "a FIFO"},
                                     {device, "a character device"},
                                     {folder, "a folder"}}) {
    const auto before = fs::symlink_status(target).type();
    const Outcome outcome = Run({"pack", dir, target});
    EXPECT_EQ(outcome.exitCode, 1) << target;
    EXPECT_THAT(outcome.err, HasSubstr("cannot write '" + target.string() + "': it is " + kind +
                                       ", not a regular file"));
    EXPECT_EQ(fs::symlink_status(target).type(), before) << target;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(work_), {}), 4) << "no file left beside them";

  const fs::path link = work_ / "link.dxg";
  fs::create_symlink(work_ / "real.dxg", link);
  // The order matters: the link's target does not exist yet, so packing must refuse. Once real.dxg
  // is there, the same command replaces its content and leaves the link in place.
  Outcome outcome = Run({"pack", dir, link});
  EXPECT_THAT(outcome.err, HasSubstr("a symbolic link to a file that does not exist"));
  WriteText(work_ / "real.dxg", "old");
  Ok({"pack", dir, link});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(work_ / "real.dxg"), ReadFileBytes(list));

  // Unpacking makes a folder, and here too a dangling link is refused instead of being followed to
  // create its target. The message gives both the link and where it points.
  const fs::path dangling = work_ / "out";
  fs::create_symlink(root_ / "nowhere", dangling);
  outcome = Run({"unpack", list, dangling});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.err, HasSubstr("'" + dangling.string() + "' is a symbolic link to '" +
                                     (root_ / "nowhere").string() + "', which does not exist"));
}

// Names and paths may hold characters that would move the cursor, colour the terminal or
// turn the rest of the line around: they are printed as escapes.
TEST_F(PackTool, NamesArePrintedSafely) {
  // U+202E reverses the direction of the text after it, so the name would show with a false
  // ending. Its escape is six characters, which makes the printed name 17 wide, and the column is
  // padded to that width. The JSON output must still give back the exact name.
  const fs::path list =
      Write("Images1.dxg", SerializeImageList({MakeImage("Evil\u202egnp.exe", 1, 1)}));
  EXPECT_EQ(Ok({"list", list}),
            "index  name               picture  pattern  patterns  transparent\n"
            "    0  Evil\\u202egnp.exe      1x1      0x0         1  no\n");
  EXPECT_EQ(Json::parse(Ok({"list", "--json", list}))[0]["name"], "Evil\u202egnp.exe");
  // Item names cannot hold control characters, since the reader refuses them, so these come in
  // through a path. The sequence is one that terminals take as an order to change the window
  // title.
  const Outcome outcome = Run({"list", work_ / "x\x1b]0;owned\x07.dxg"});
  EXPECT_THAT(outcome.err, HasSubstr("x\\x1b]0;owned\\x07.dxg"));
  // Finding the escaped form is not enough, as the raw character could still appear elsewhere in
  // the message, so the whole text is searched for it.
  EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos);
}

TEST_F(PackTool, HelpDescribesTheCommands) {
  // Help that was asked for is a success: Ok demands exit code 0, an empty standard error and the
  // text on standard output.
  const std::string help = Ok({"--help"});
  EXPECT_THAT(help, HasSubstr("zephyrion-pack list [--json] FILE"));
  EXPECT_THAT(help, HasSubstr("zephyrion-pack unpack FILE DIR"));
  EXPECT_THAT(help, HasSubstr("zephyrion-pack pack DIR FILE"));
}

}  // namespace
}  // namespace zephyrion::testing

/*
 * Checks one content file by loading it and describes it as a single JSON line. runAssetCheck
 * turns the paths into names on the search path, validates the options and picks a checker by the
 * file's extension. Each checker fills the same JSON object and returns 0, or returns 1 with a
 * reason in `error`; the object is printed only on 0, so a half-filled one never reaches the
 * output. The search path and the skeleton cache are shared by the process, and a check changes
 * them.
 */
#include "automation/AssetCheck.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/particles/ParticleData.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {

using json = nlohmann::json;

// Six significant decimals: enough to compare, free of float-to-double noise.
double tidy(float v) {
  // Infinity and NaN become 0 as well, because JSON has no number for them.
  if (!std::isfinite(v) || v == 0) return 0;  // also folds -0 into 0
  char buf[32];
  // The rounding goes through text: 0.1f widened to double is 0.10000000149, which prints as 0.1
  // and is read back as the double nearest to 0.1.
  std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
  return std::strtod(buf, nullptr);
}

std::string lower(std::string s) {
  // Changes only ASCII letters, whatever the locale; bytes of UTF-8 names pass through untouched.
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

std::string hexColor(const Color4F& c) {
  Color4B b = c.toBytes();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b.r, b.g, b.b, b.a);
  return buf;
}

// Returns the exit code, so that callers can report and leave in one statement.
int fail(const std::string& file, const std::string& why) {
  std::cerr << "check-asset: " << file << ": " << why << "\n";
  return 1;
}

int checkImage(const std::string& name, json& j, std::string& error) {
  // The size from the header first: an image the game would refuse is reported as such.
  std::string bytes;
  FileUtils::shared().readFile(FileUtils::shared().fullPathForFilename(name), bytes);
  int w = 0, h = 0;
  // When no size can be read from the header, the loader below decides, and its failure gives the
  // message.
  if (TextureCache::readPngSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), w, h)) {
    error = TextureCache::oversizeReason(w, h);
    if (!error.empty()) return 1;
  }
  RefPtr<Texture> t = TextureCache::shared().get(name);
  if (!t) {
    error = "not a readable PNG image";
    return 1;
  }
  j["type"] = "image";
  j["width"] = t->width();
  j["height"] = t->height();
  return 0;
}

int checkParticles(const std::string& name, json& j, std::string& error) {
  auto d = ParticleData::load(name, error);
  if (!d) return 1;
  j["type"] = "particles";
  j["emitterType"] = d->mode == EmitterMode::Gravity ? 0 : 1;
  j["emitterMode"] = d->mode == EmitterMode::Gravity ? "gravity" : "radius";
  j["duration"] = tidy(d->duration);
  j["maxParticles"] = d->maxParticles;
  j["texture"] = d->textureName;
  j["textureEmbedded"] = d->textureEmbedded;
  if (d->texture) j["textureSize"] = {d->texture->width(), d->texture->height()};
  j["blend"] = {d->blend.src, d->blend.dst};
  // Particles per second that keep the maximum alive: 100 particles living 2 s give 50. A life of
  // 0 gives 0 instead of a division by zero.
  j["emissionRate"] = tidy(d->life > 0 ? d->maxParticles / d->life : 0);
  json values = json::object();
  for (const auto& [key, text] : d->values) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Becomes a number only if strtod used up the whole text: "12.5" is stored as 12.5, while
    // "12px" stays a string.
    if (!text.empty() && end && *end == '\0' && std::isfinite(v))
      values[key] = tidy(static_cast<float>(v));
    else
      values[key] = text;
  }
  j["values"] = values;
  return 0;
}

// Here "regions" is a count; checkAtlas adds the names under "regionNames", and checkSkeleton
// takes only "pages".
json atlasJson(const Atlas& atlas) {
  json pages = json::array();
  for (const auto& p : atlas.pages())
    pages.push_back({{"name", p.name}, {"width", p.width}, {"height", p.height}, {"pma", p.pma}});
  return {{"pages", pages}, {"regions", atlas.regions().size()}};
}

int checkAtlas(const std::string& name, json& j, std::string& error) {
  auto atlas = SkeletonCache::loadAtlas(name, error);
  if (!atlas) return 1;
  j["type"] = "atlas";
  // Merges the keys into `j`, keeping the "file" and "type" already there.
  j.update(atlasJson(*atlas));
  json regions = json::array();
  for (const auto& r : atlas->regions()) regions.push_back(r.name);
  j["regionNames"] = regions;
  return 0;
}

int checkSkeleton(const std::string& name, const std::string& givenAtlas, const std::string& pose, float at,
                  json& j, std::string& error) {
  // The 5 characters cut off are ".json", which runAssetCheck has made sure of in any letter case:
  // "cat.json" looks for "cat.atlas".
  std::string atlasName = givenAtlas.empty() ? name.substr(0, name.size() - 5) + ".atlas" : givenAtlas;
  // A given atlas is not looked up again, as runAssetCheck has already found it. A derived name
  // counts only if the file exists; otherwise the skeleton is read without one.
  const bool withAtlas = !givenAtlas.empty() || !FileUtils::shared().fullPathForFilename(atlasName).empty();
  SkeletonCache::shared().clear();
  std::shared_ptr<const SkeletonData> data;
  if (withAtlas) {
    data = SkeletonCache::shared().get(name, atlasName, 1, error);
  } else {
    // No atlas anywhere: bones, slots and animations are read without images.
    std::string text, why;
    const std::string path = FileUtils::shared().fullPathForFilename(name);
    // A file over the size limit gets the same message as an unreadable one.
    if (!FileUtils::shared().readFile(path, text) || text.size() > SkeletonJson::kMaxTextBytes) {
      error = "\"" + name + "\" could not be read";
      return 1;
    }
    data = SkeletonJson::parse(text, nullptr, 1, why);
    if (!data) error = "\"" + name + "\": " + why;
  }
  if (!data) return 1;
  j["type"] = "skeleton";
  j["version"] = data->version;
  j["atlas"] = withAtlas ? json(atlasName) : json(nullptr);
  json bones = json::array(), slots = json::array(), skins = json::array(), anims = json::array();
  for (const auto& b : data->bones) bones.push_back(b.name);
  for (const auto& s : data->slots) slots.push_back(s.name);
  for (const auto& s : data->skins) skins.push_back(s->name());
  for (const auto& a : data->animations)
    anims.push_back({{"name", a.name()}, {"duration", tidy(a.duration())}});
  j["bones"] = bones;
  j["slots"] = slots;
  j["skins"] = skins;
  j["animations"] = anims;
  j["constraints"] = data->constraints;
  j["events"] = data->events;
  if (data->atlas) j["pages"] = atlasJson(*data->atlas)["pages"];
  if (pose.empty()) return 0;
  // Looked up before posing, so that a mistyped name is an error and not a set-up pose reported as
  // the animation.
  if (!data->findAnimation(pose)) {
    error = "no animation \"" + pose + "\"";
    return 1;
  }
  Skeleton skeleton(data);
  AnimationState state(data);
  // The order matters: the animation is applied over the set-up pose, and the world transforms are
  // computed from the result. Reading the bones before updateWorldTransform would miss the
  // animation.
  skeleton.setToSetupPose();
  state.setAnimation(0, pose, true);
  // Moves to `at` in one step, not frame by frame. The track loops, so 2.5 s into a 1 s animation
  // shows its pose at 0.5 s.
  state.update(at);
  state.apply(skeleton);
  skeleton.updateWorldTransform();
  json pb = json::array(), ps = json::array();
  for (const Bone& b : skeleton.bones())
    pb.push_back({{"name", b.data->name},
                  {"a", tidy(b.a)},
                  {"b", tidy(b.b)},
                  {"c", tidy(b.c)},
                  {"d", tidy(b.d)},
                  {"worldX", tidy(b.worldX)},
                  {"worldY", tidy(b.worldY)}});
  // The draw order holds slot indices, so the pose lists slots as they are drawn, which may differ
  // from the order in "slots".
  for (int index : skeleton.drawOrder()) {
    const Slot& s = skeleton.slots()[index];
    ps.push_back({{"name", s.data->name},
                  {"attachment", s.attachment ? json(s.attachment->name()) : json(nullptr)},
                  {"color", hexColor(s.color)}});
  }
  j["pose"] = {{"animation", pose}, {"at", tidy(at)}, {"bones", pb}, {"slots", ps}};
  return 0;
}

// Fonts and sounds: there is no engine loader that opens them without a device, so report the
// size and what the first bytes say.
int checkByMagic(const std::string& name, const std::string& kind, json& j, std::string& error) {
  std::vector<uint8_t> bytes = FileUtils::shared().readFile(FileUtils::shared().fullPathForFilename(name));
  if (bytes.empty()) {
    error = "empty or unreadable";
    return 1;
  }
  // The length is tested before the comparison, so a short file is never read past its end: "WAVE"
  // at 8 needs at least 12 bytes.
  auto starts = [&](const char* s, size_t at = 0) {
    size_t n = std::char_traits<char>::length(s);
    return bytes.size() >= at + n && std::equal(s, s + n, bytes.begin() + at);
  };
  std::string format;
  if (kind == "font") {
    if (bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0)
      format = "truetype";
    else if (starts("OTTO"))
      format = "opentype";
    else if (starts("true"))
      format = "truetype";
    else if (starts("ttcf"))
      format = "collection";
  } else {
    // An MP3 without an ID3 tag begins with a frame header, whose first eleven bits are set: ff,
    // then a byte with its top three bits set. ff fb passes, since fb & e0 is e0.
    if (starts("ID3") || (bytes.size() >= 2 && bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0))
      format = "mp3";
    else if (starts("RIFF") && starts("WAVE", 8))
      format = "wav";
    else if (starts("OggS"))
      format = "ogg";
  }
  // The format comes from the content alone: a RIFF/WAVE file named .mp3 passes and is reported as
  // "wav".
  if (format.empty()) {
    error = "not a " + kind + " file this engine reads";
    return 1;
  }
  char magic[9] = {0};
  // Each byte prints two digits over the previous terminator, so four bytes and the last
  // terminator fill the 9 characters. "OggS" gives 4f676753.
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) std::snprintf(magic + i * 2, 3, "%02x", bytes[i]);
  j["type"] = kind;
  j["format"] = format;
  j["bytes"] = bytes.size();
  j["magic"] = magic;
  return 0;
}

// A path names a file in some folder: that folder is searched first and the file is loaded by its
// plain name from there. Anything else is a plain asset name, returned as it is.
std::string searchBeside(const std::string& file) {
  struct stat st {};
  // Anything but an existing regular file leaves the search path as it was.
  if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return file;
  size_t slash = file.rfind('/');
  // "art/cat.json" gives "art", "cat.json" gives ".", and "/cat.json" keeps the slash, because an
  // empty string would not name the root.
  std::string dir = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
  char resolved[4096];
  // If the folder cannot be resolved, it is added in the form given.
  if (::realpath(dir.c_str(), resolved)) dir = resolved;
  FileUtils::shared().addSearchPath(dir, /*front=*/true);
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

int runAssetCheck(const std::string& file, const std::string& poseAnimation, float at, std::ostream& out,
                  const std::string& atlasFile) {
  // The atlas's folder goes behind the file's, so the file's own folder is searched first.
  std::string atlasName = atlasFile.empty() ? std::string() : searchBeside(atlasFile);
  std::string name = searchBeside(file);
  if (FileUtils::shared().fullPathForFilename(name).empty()) return fail(file, "not found");
  size_t dot = name.rfind('.');
  // The extension keeps its dot and is lowercased, so "CAT.PNG" is checked as an image. `name`
  // itself keeps its case for the lookup.
  std::string ext = dot == std::string::npos ? "" : lower(name.substr(dot));
  if (!poseAnimation.empty() && ext != ".json") return fail(file, "--pose needs a skeleton (.json) file");
  if (!atlasName.empty() && ext != ".json") return fail(file, "--atlas needs a skeleton (.json) file");
  if (!atlasName.empty() && FileUtils::shared().fullPathForFilename(atlasName).empty())
    return fail(atlasFile, "not found");
  // Tested even without a pose, and before anything is loaded; NaN fails isfinite.
  if (!std::isfinite(at) || at < 0) return fail(file, "--at needs a time of 0 seconds or more");
  json j;
  j["file"] = name;
  std::string error;
  int rc;
  if (ext == ".png")
    rc = checkImage(name, j, error);
  else if (ext == ".plist")
    rc = checkParticles(name, j, error);
  else if (ext == ".json")
    rc = checkSkeleton(name, atlasName, poseAnimation, at, j, error);
  else if (ext == ".atlas")
    rc = checkAtlas(name, j, error);
  else if (ext == ".ttf" || ext == ".otf")
    rc = checkByMagic(name, "font", j, error);
  else if (ext == ".mp3" || ext == ".wav" || ext == ".ogg")
    rc = checkByMagic(name, "sound", j, error);
  else
    return fail(file, "unknown kind of file (" + (ext.empty() ? std::string("no extension") : ext) + ")");
  if (rc != 0) return fail(file, error);
  // Names in the file may hold invalid UTF-8, on which dump() would throw by default; `replace`
  // writes a substitute character instead. The indent of -1 keeps it all on one line.
  out << j.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace mew

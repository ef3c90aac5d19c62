#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/particles/embedded_image.h"
#include "engine/particles/plist_dict.h"

namespace eng {

namespace {

// Holds a reference to the dictionary, which must outlive the reader.
class Reader {
 public:
  explicit Reader(const PlistDict& d) : d_(d) {}

  // Any finite value, held to the magnitude every later sum stays finite in.
  float num(const char* key, float fallback = 0) const {
    const auto v = d_.number(key);
    if (!v) return fallback;
    // Clamped as a double before narrowing, so 1e300 becomes 1e6 instead of overflowing the float.
    return static_cast<float>(
        std::clamp(*v, double(-ParticleConfig::kMaxMagnitude), double(ParticleConfig::kMaxMagnitude)));
  }
  float clamped(const char* key, float lo, float hi, float fallback = 0) const {
    return std::clamp(num(key, fallback), lo, hi);
  }
  Color4F color(const char* prefix, const Color4F& fallback) const {
    const std::string p(prefix);
    return {clamped((p + "Red").c_str(), 0, 1, fallback.r), clamped((p + "Green").c_str(), 0, 1, fallback.g),
            clamped((p + "Blue").c_str(), 0, 1, fallback.b),
            clamped((p + "Alpha").c_str(), 0, 1, fallback.a)};
  }
  uint32_t blendFactor(const char* key, uint32_t fallback) const {
    const auto v = d_.number(key);
    // Only whole numbers can name a factor: 770.5 takes the fallback rather than being cut to 770.
    if (!v || *v != std::floor(*v)) return fallback;
    const double f = *v;
    // GL_ZERO, GL_ONE, GL_SRC_COLOR .. GL_SRC_ALPHA_SATURATE; anything else would be a GL error.
    if (f == 0 || f == 1 || (f >= 0x0300 && f <= 0x0308)) return static_cast<uint32_t>(f);
    return fallback;
  }

 private:
  const PlistDict& d_;
};

}  // namespace

// appendParticleQuads multiplies the colour by alpha already; an alpha-weighted source would apply
// it twice, so that alpha 0.5 would weigh 0.25. The destination factor stays as it is.
BlendFunc ParticleConfig::premultipliedBlend() const {
  BlendFunc b = blendFunc;
  if (b.src == BlendFunc::kSrcAlpha) b.src = BlendFunc::kOne;
  return b;
}

ParticleConfig ParticleConfig::fromPlist(const void* data, size_t size, const std::string& sourceName) {
  ParticleConfig c;
  std::string error;
  const auto dict = PlistDict::parse(data, size, &error);
  if (!dict) {
    log("ParticleSystem: cannot read \"%s\": %s", sourceName.c_str(), error.c_str());
    return c;
  }
  const Reader r(*dict);
  c.valid = true;

  // Clamped before rounding, so the result always fits the int; 99.6 becomes 100.
  c.maxParticles = static_cast<int>(std::lround(r.clamped("maxParticles", 0, kMaxParticles)));
  c.lifespan = r.clamped("particleLifespan", 0, kMaxLifespan);
  // A negative variance is harmless to the spread, as the simulation scales it by a random value
  // between -1 and 1.
  c.lifespanVar = r.clamped("particleLifespanVariance", -kMaxLifespan, kMaxLifespan);
  c.duration = r.num("duration", -1);
  if (c.duration < 0) c.duration = -1;  // every negative duration means "until stopped"

  c.angle = r.num("angle");
  c.angleVar = r.num("angleVariance");
  c.sourcePosition = {r.num("sourcePositionx"), r.num("sourcePositiony")};
  c.sourcePositionVar = {r.num("sourcePositionVariancex"), r.num("sourcePositionVariancey")};

  // Radius mode needs exactly 1; a missing key or another number means gravity mode.
  c.emitterType = r.num("emitterType") == 1 ? EmitterType::Radius : EmitterType::Gravity;
  c.gravity = {r.num("gravityx"), r.num("gravityy")};
  c.speed = r.num("speed");
  c.speedVar = r.num("speedVariance");
  c.radialAccel = r.num("radialAcceleration");
  c.radialAccelVar = r.num("radialAccelVariance");
  c.tangentialAccel = r.num("tangentialAcceleration");
  c.tangentialAccelVar = r.num("tangentialAccelVariance");
  c.maxRadius = r.num("maxRadius");
  c.maxRadiusVar = r.num("maxRadiusVariance");
  c.minRadius = r.num("minRadius");
  c.minRadiusVar = r.num("minRadiusVariance");
  c.rotatePerSecond = r.num("rotatePerSecond");
  c.rotatePerSecondVar = r.num("rotatePerSecondVariance");

  c.startSize = r.num("startParticleSize");
  c.startSizeVar = r.num("startParticleSizeVariance");
  c.finishSize = r.num("finishParticleSize");
  c.finishSizeVar = r.num("finishParticleSizeVariance");
  c.rotationStart = r.num("rotationStart");
  c.rotationStartVar = r.num("rotationStartVariance");
  c.rotationEnd = r.num("rotationEnd");
  c.rotationEndVar = r.num("rotationEndVariance");

  c.startColor = r.color("startColor", {1, 1, 1, 1});
  c.startColorVar = r.color("startColorVariance", {0, 0, 0, 0});
  // Without finish colour keys a particle fades to transparent white.
  c.finishColor = r.color("finishColor", {1, 1, 1, 0});
  c.finishColorVar = r.color("finishColorVariance", {0, 0, 0, 0});

  c.blendFunc = {r.blendFactor("blendFuncSource", BlendFunc::kSrcAlpha),
                 r.blendFactor("blendFuncDestination", BlendFunc::kOneMinusSrcAlpha)};

  // Editors omit the rate and mean "the pool is refilled once per lifespan".
  const float rate = r.clamped("emissionRate", 0, kMaxMagnitude);
  // A pool of 500 with a lifespan of 2 seconds gives 250 per second. With neither a rate nor a
  // lifespan the rate stays 0 and nothing is emitted, which also avoids dividing by zero.
  if (rate > 0)
    c.emissionRate = rate;
  else if (c.lifespan > 0)
    c.emissionRate = std::min(float(c.maxParticles) / c.lifespan, kMaxMagnitude);

  if (auto name = dict->text("textureFileName")) c.textureFileName = *name;
  if (auto data = dict->text("textureImageData"); data && !data->empty()) {
    std::string why;
    // On failure textureImage stays empty and the config stays valid, so
    // ParticleSystem::loadTexture can still try textureFileName.
    if (auto image = decodeEmbeddedImage(*data, kMaxImageBytes, &why))
      c.textureImage = std::move(*image);
    else
      log("ParticleSystem: \"%s\": %s", sourceName.c_str(), why.c_str());
  }
  return c;
}

ParticleConfig ParticleConfig::fromFile(const std::string& name) {
  const FileBytes read = FileUtils::instance().readAsset(name, kMaxFileBytes);
  if (!read.ok()) {
    log("ParticleSystem: cannot read \"%s\": %s", name.c_str(), read.reason().c_str());
    return {};
  }
  return fromPlist(read.bytes.data(), read.bytes.size(), name);
}

}  // namespace eng

/*
 * Checks how plist text turns into a ParticleConfig: which key fills which field, what missing or
 * absurd values become, and what survives a broken file or image. Most tests build a plist from
 * key and value pairs, run it through parse() and look at the fields. Damage has two levels: a
 * file without a readable root dict gives an invalid, empty config, while a bad value or image
 * costs only its own field. LogCapture shows that a failure is reported once and a good image not
 * at all. The last tests call the inflate and base64 helpers directly.
 */
#include "engine/particles/particle_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/particles/embedded_image.h"
#include "tests/engine/particles/plist_fixture.h"

namespace eng {
namespace {

using test::base64;
using test::deflateWith;
using test::LogCapture;
using test::plist;

// Passes the size along, so text with zero bytes inside arrives whole. The name given here is the
// one the malformed-file test looks for in the log.
ParticleConfig parse(const std::string& text) {
  return ParticleConfig::fromPlist(text.data(), text.size(), "t.plist");
}

// Starts with the PNG signature, but the rest is filler and no picture. That is enough because the
// tests compare bytes and never pixels.
const std::vector<unsigned char> kFakePng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                             1,    2,   3,   4,   5,    6,    7};

TEST(ParticleConfig, ReadsEveryDocumentedKey) {
  const ParticleConfig c = parse(plist({
      {"maxParticles", "<integer>120</integer>"},
      {"particleLifespan", "1.5"},
      {"particleLifespanVariance", "0.25"},
      {"angle", "90"},
      {"angleVariance", "30"},
      {"speed", "200"},
      {"speedVariance", "20"},
      {"gravityx", "5"},
      {"gravityy", "-300"},
      {"radialAcceleration", "10"},
      {"radialAccelVariance", "2"},
      {"tangentialAcceleration", "-7"},
      {"tangentialAccelVariance", "3"},
      {"startParticleSize", "32"},
      {"startParticleSizeVariance", "4"},
      {"finishParticleSize", "8"},
      {"finishParticleSizeVariance", "1"},
      {"startColorRed", "1"},
      {"startColorGreen", "0.5"},
      {"startColorBlue", "0.25"},
      {"startColorAlpha", "0.75"},
      {"startColorVarianceRed", "0.1"},
      {"startColorVarianceGreen", "0.2"},
      {"startColorVarianceBlue", "0.3"},
      {"startColorVarianceAlpha", "0.4"},
      {"finishColorRed", "0"},
      {"finishColorGreen", "0.1"},
      {"finishColorBlue", "0.2"},
      {"finishColorAlpha", "0"},
      {"finishColorVarianceRed", "0.05"},
      {"finishColorVarianceGreen", "0.06"},
      {"finishColorVarianceBlue", "0.07"},
      {"finishColorVarianceAlpha", "0.08"},
      {"rotationStart", "10"},
      {"rotationStartVariance", "5"},
      {"rotationEnd", "360"},
      {"rotationEndVariance", "45"},
      {"sourcePositionx", "160"},
      {"sourcePositiony", "240"},
      {"sourcePositionVariancex", "12"},
      {"sourcePositionVariancey", "6"},
      {"duration", "0.3"},
      {"emitterType", "<integer>1</integer>"},
      {"maxRadius", "100"},
      {"maxRadiusVariance", "10"},
      {"minRadius", "5"},
      {"minRadiusVariance", "1"},
      {"rotatePerSecond", "180"},
      {"rotatePerSecondVariance", "20"},
      {"blendFuncSource", "<integer>770</integer>"},
      {"blendFuncDestination", "<integer>1</integer>"},
      {"textureFileName", "<string>spark.png</string>"},
      {"emissionRate", "400"},
      {"someEditorKey", "<string>ignored</string>"},
  }));
  // The unknown someEditorKey in the list must not spoil the config.
  ASSERT_TRUE(c.valid);
  EXPECT_FALSE(c.empty());
  EXPECT_EQ(c.maxParticles, 120);
  EXPECT_FLOAT_EQ(c.lifespan, 1.5f);
  EXPECT_FLOAT_EQ(c.lifespanVar, 0.25f);
  EXPECT_FLOAT_EQ(c.angle, 90);
  EXPECT_FLOAT_EQ(c.angleVar, 30);
  EXPECT_FLOAT_EQ(c.speed, 200);
  EXPECT_FLOAT_EQ(c.speedVar, 20);
  // The x and y keys are separate in the file and meet in one vector; the source position works
  // the same way.
  EXPECT_EQ(c.gravity, Vec2(5, -300));
  EXPECT_FLOAT_EQ(c.radialAccel, 10);
  EXPECT_FLOAT_EQ(c.radialAccelVar, 2);
  EXPECT_FLOAT_EQ(c.tangentialAccel, -7);
  EXPECT_FLOAT_EQ(c.tangentialAccelVar, 3);
  EXPECT_FLOAT_EQ(c.startSize, 32);
  EXPECT_FLOAT_EQ(c.startSizeVar, 4);
  EXPECT_FLOAT_EQ(c.finishSize, 8);
  EXPECT_FLOAT_EQ(c.finishSizeVar, 1);
  EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(c.startColorVar, (Color4F{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c.finishColor, (Color4F{0, 0.1f, 0.2f, 0}));
  EXPECT_EQ(c.finishColorVar, (Color4F{0.05f, 0.06f, 0.07f, 0.08f}));
  EXPECT_FLOAT_EQ(c.rotationStart, 10);
  EXPECT_FLOAT_EQ(c.rotationStartVar, 5);
  EXPECT_FLOAT_EQ(c.rotationEnd, 360);
  EXPECT_FLOAT_EQ(c.rotationEndVar, 45);
  EXPECT_EQ(c.sourcePosition, Vec2(160, 240));
  EXPECT_EQ(c.sourcePositionVar, Vec2(12, 6));
  EXPECT_FLOAT_EQ(c.duration, 0.3f);
  EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Radius);
  EXPECT_FLOAT_EQ(c.maxRadius, 100);
  EXPECT_FLOAT_EQ(c.maxRadiusVar, 10);
  EXPECT_FLOAT_EQ(c.minRadius, 5);
  EXPECT_FLOAT_EQ(c.minRadiusVar, 1);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, 180);
  EXPECT_FLOAT_EQ(c.rotatePerSecondVar, 20);
  EXPECT_EQ(c.blendFunc, (BlendFunc{BlendFunc::kSrcAlpha, BlendFunc::kOne}));
  // Premultiplied colours already carry their alpha, so the source factor changes from source
  // alpha to one while the destination stays.
  EXPECT_EQ(c.premultipliedBlend(), (BlendFunc{BlendFunc::kOne, BlendFunc::kOne}));
  EXPECT_EQ(c.textureFileName, "spark.png");
  // A rate in the file wins over the derived one, which would be 120 / 1.5 = 80.
  EXPECT_FLOAT_EQ(c.emissionRate, 400);
}

TEST(ParticleConfig, DefaultsForMissingKeys) {
  const ParticleConfig c = parse(plist({{"maxParticles", "50"}, {"particleLifespan", "2"}}));
  ASSERT_TRUE(c.valid);
  // 50 particles / 2 s = 25 per second.
  EXPECT_FLOAT_EQ(c.emissionRate, 25);  // the pool refills once per lifespan
  EXPECT_FLOAT_EQ(c.duration, -1);
  EXPECT_EQ(c.emitterType, ParticleConfig::EmitterType::Gravity);
  EXPECT_EQ(c.startColor, (Color4F{1, 1, 1, 1}));
  // Differs from the default start colour in alpha only, so a particle fades out unless the file
  // says otherwise.
  EXPECT_EQ(c.finishColor, (Color4F{1, 1, 1, 0}));
  EXPECT_EQ(c.blendFunc, BlendFunc::straightAlpha());
  EXPECT_EQ(c.premultipliedBlend(), BlendFunc::premultiplied());
  EXPECT_TRUE(c.textureImage.empty());
  EXPECT_TRUE(c.textureFileName.empty());
}

// Values a hand-edited or corrupted file may hold, and what the effect gets instead.
TEST(ParticleConfig, ClampsAbsurdAndUnreadableValues) {
  struct Case {
    const char* key;
    std::string value;
    // A pointer to member lets each row name the field it checks. It is null for the colour row,
    // since a colour channel is no direct member of the config.
    float ParticleConfig::*field;
    float expected;
  };
  // Finite values out of range are clamped or replaced, and unreadable ones fall back to the
  // default. So 1e300 becomes kMaxMagnitude, but -inf becomes 0 and not the negative limit. Text
  // is read as a number only if all of it is one, apart from spaces around it: "12abc" gives 0,
  // not 12.
  const Case cases[] = {
      {"particleLifespan", "-3", &ParticleConfig::lifespan, 0},
      {"particleLifespan", "1e30", &ParticleConfig::lifespan, ParticleConfig::kMaxLifespan},
      {"duration", "-5", &ParticleConfig::duration, -1},
      {"duration", "nan", &ParticleConfig::duration, -1},
      {"speed", "1e300", &ParticleConfig::speed, ParticleConfig::kMaxMagnitude},
      {"speed", "-inf", &ParticleConfig::speed, 0},
      {"speed", "<string>fast</string>", &ParticleConfig::speed, 0},
      {"speed", "<string> 12.5 </string>", &ParticleConfig::speed, 12.5f},
      {"speed", "<dict><key>a</key><real>1</real></dict>", &ParticleConfig::speed, 0},
      {"speed", "<real>12abc</real>", &ParticleConfig::speed, 0},
      {"angle", "<true/>", &ParticleConfig::angle, 1},
      {"emissionRate", "-10", &ParticleConfig::emissionRate, 10},  // falls back to max / life
      {"startColorRed", "7", nullptr, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " = " + k.value);
    // For the lifespan rows the key appears twice with the same value, so it does not matter which
    // one is kept. In the other rows the lifespan is 1, which makes the fallback emission rate 10
    // / 1 = 10.
    const ParticleConfig c =
        parse(plist({{"maxParticles", "10"},
                     {"particleLifespan", k.key == std::string("particleLifespan") ? k.value : "1"},
                     {k.key, k.value}}));
    ASSERT_TRUE(c.valid);
    if (k.field)
      EXPECT_FLOAT_EQ(c.*(k.field), k.expected);
    else
      EXPECT_FLOAT_EQ(c.startColor.r, k.expected);
  }
  struct IntCase {
    std::string value;
    int expected;
  };
  // Fractions are rounded, not cut: 12.6 gives 13.
  for (const IntCase& k : {IntCase{"1e9", ParticleConfig::kMaxParticles}, IntCase{"-5", 0},
                           IntCase{"12.6", 13}, IntCase{"<string>lots</string>", 0}}) {
    SCOPED_TRACE(k.value);
    EXPECT_EQ(parse(plist({{"maxParticles", k.value}})).maxParticles, k.expected);
  }
  EXPECT_TRUE(parse(plist({{"maxParticles", "0"}})).empty());
  // An unknown type number falls back to the default type and is not forced into the enum.
  EXPECT_EQ(parse(plist({{"emitterType", "7"}})).emitterType, ParticleConfig::EmitterType::Gravity);
  const ParticleConfig badBlend =
      parse(plist({{"blendFuncSource", "12345"}, {"blendFuncDestination", "0.5"}}));
  EXPECT_EQ(badBlend.blendFunc, BlendFunc::straightAlpha());
}

TEST(ParticleConfig, MalformedFilesGiveAnInvalidConfigAndOneLogLine) {
  const std::string good = plist({{"maxParticles", "10"}});
  // The "binary" row gives its length, 4 + 7 = 11 bytes, because a plain literal would end at its
  // leading zero byte.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not xml", "maxParticles = 10"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"array root", "<plist><array><real>1</real></array></plist>"},
      {"no dict", "<plist version=\"1.0\"></plist>"},
      {"binary", std::string("\x00\xff\xfe\x01garbage", 11)},
      {"binary plist", "bplist00\xd1\x01\x02"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Created anew for each case, so the count below covers one parse only.
    LogCapture log;
    const ParticleConfig c = parse(text);
    EXPECT_FALSE(c.valid);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.maxParticles, 0);
    // ASSERT, because the next check indexes the first line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("t.plist"), std::string::npos);
  }
  LogCapture log;
  // A file that cannot be opened ends like a malformed one: invalid config, one log line.
  EXPECT_FALSE(ParticleConfig::fromFile("/nonexistent/dir/none.plist").valid);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ParticleConfig, AcceptsABareDictAndKeepsTheLastOfRepeatedKeys) {
  // The first value has no key and the last key has no value; both are passed over. Of the two
  // maxParticles entries, 4 and then 6, the later one stays.
  const std::string text =
      "<dict><real>3</real><key>maxParticles</key><real>4</real><key>maxParticles</key><real>6</real>"
      "<key>dangling</key></dict>";
  const ParticleConfig c = parse(text);
  ASSERT_TRUE(c.valid);
  EXPECT_EQ(c.maxParticles, 6);
}

TEST(ParticleConfig, DecodesEmbeddedImagesInEveryWrapping) {
  std::vector<unsigned char> png = kFakePng;
  png.resize(3000, 0x42);  // long enough to span several base64 lines
  struct Case {
    const char* name;
    std::vector<unsigned char> payload;
  };
  // All three must give the same bytes: the compressed ones are unpacked, the plain PNG is taken
  // as it is.
  const Case cases[] = {{"gzip", deflateWith(png, 31)}, {"zlib", deflateWith(png, 15)}, {"plain png", png}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string b64 = base64(k.payload);
    // The step is 65 because each inserted newline shifts the rest by one: breaks land at 64, 129
    // and so on, leaving 64 characters per line. The plain PNG's 3000 bytes make 4000 characters,
    // so it surely wraps.
    for (size_t i = 64; i < b64.size(); i += 65) b64.insert(i, "\n");  // editors wrap lines
    LogCapture log;
    const ParticleConfig c =
        parse(plist({{"maxParticles", "1"}, {"textureImageData", "<string>" + b64 + "</string>"}}));
    EXPECT_EQ(c.textureImage, png);
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(ParticleConfig, BrokenEmbeddedImageKeepsTheRestOfTheEffect) {
  const std::vector<unsigned char> gz = deflateWith(kFakePng, 31);
  std::vector<unsigned char> corrupt = gz;
  // Two neighbouring bytes in the middle are changed and the length is kept, so this case differs
  // from the truncated one.
  corrupt[corrupt.size() / 2] ^= 0xff;
  corrupt[corrupt.size() / 2 + 1] ^= 0x55;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not base64", "@@@###"},
      {"truncated gzip", base64(std::vector<unsigned char>(gz.begin(), gz.begin() + gz.size() / 2))},
      {"corrupt gzip", base64(corrupt)},
      {"data after padding", "QQ==QQ=="},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    LogCapture log;
    const ParticleConfig c =
        parse(plist({{"maxParticles", "5"}, {"textureImageData", "<string>" + data + "</string>"}}));
    // The effect stays usable with its other values; only the picture is missing, and the log says
    // so once.
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.maxParticles, 5);
    EXPECT_TRUE(c.textureImage.empty());
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

TEST(ParticleConfig, InflateStopsAtTheSizeLimit) {
  const std::vector<unsigned char> zeros(1 << 20, 0);
  const std::vector<unsigned char> bomb = deflateWith(zeros, 31);
  EXPECT_TRUE(inflateBytes(bomb, 1 << 20).has_value());
  EXPECT_FALSE(inflateBytes(bomb, (1 << 20) - 1).has_value());
  // The limit holds through the whole base64 and inflate path too: the stream is short, but it
  // would unpack to 1048576 bytes against 1000 allowed.
  EXPECT_FALSE(decodeEmbeddedImage(base64(bomb), 1000).has_value());
}

TEST(ParticleConfig, Base64RoundTripsAllLengths) {
  std::vector<unsigned char> data;
  // The data has n bytes at the top of each round, so lengths 0 to 7 meet every remainder modulo
  // 3, and with it each amount of padding, at least twice.
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(decodeBase64(base64(data)), data);
    std::string unpadded = base64(data);
    while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
    // Padding is optional for the decoder: the same text without its "=" signs must give the same
    // bytes.
    EXPECT_EQ(decodeBase64(unpadded), data);
    data.push_back(static_cast<unsigned char>(0xf0 + n));
  }
  EXPECT_FALSE(decodeBase64("A").has_value());  // 6 bits make no byte
}

}  // namespace
}  // namespace eng

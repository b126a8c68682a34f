/*
 * Checks the tools' own WAVE reader and writer. Every sample format written by Format parses back
 * to exactly the values Quantised predicts. Malformed headers are refused with a reason, and a
 * data chunk that claims more bytes than the file holds yields only whole frames. Files written to
 * disk read back, while missing files and ragged channels fail. When the build has libsndfile,
 * files are also passed both ways between it and this code. The byte-level cases edit a 16-bit
 * file from Format at fixed header offsets, and the disk cases use per-run names in the temporary
 * folder.
 */
#include "tools/audio/WavFile.h"

#if defined(VQ_HAVE_SNDFILE)
#include "tools/audio/sndfile/SndFile.h"
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
// Each channel gets 101 sine samples, then 1.0, -1.0 and 1.5, for 104 frames. Each channel's sine
// has its own frequency, so a swapped channel shows up.
AudioBuffer MakeTestAudio(int channels)
{
  AudioBuffer audio;
  audio.sampleRate = 44100;
  for (int c = 0; c < channels; ++c)
  {
    std::vector<double> samples;
    for (int i = 0; i < 101; ++i)
      samples.push_back(0.9 * std::sin(0.05 * i * (c + 1)));
    // Full scale and beyond: integer formats clip, float formats keep them.
    samples.push_back(1.0);
    samples.push_back(-1.0);
    samples.push_back(1.5);
    audio.channels.push_back(samples);
  }
  return audio;
}

// What a format can hold of a sample, as libsndfile converts it.
double Quantised(double sample, ESampleFormat format)
{
  switch (format)
  {
  // Worked: 0.5 x 32767 = 16383.5, which lrint rounds to even as 16384 and which reads back as
  // 16384/32768 = 0.5. The value 1.5 is clipped to 1.0 and reads back as 32767/32768.
  case ESampleFormat::kPcm16: return std::lrint(std::fmin(std::fmax(sample, -1.0), 1.0) * 32767.0) / 32768.0;
  case ESampleFormat::kPcm24: return std::lrint(std::fmin(std::fmax(sample, -1.0), 1.0) * 8388607.0) / 8388608.0;
  // Float32 is compared after rounding to float; float64 keeps the sample exactly.
  case ESampleFormat::kFloat32: return static_cast<float>(sample);
  case ESampleFormat::kFloat64: return sample;
  }
  return sample;
}

// A name of this run's own in the shared temporary folder: test programs of several checkouts (or
// ctest runs) may be writing there at the same time.
std::string TempPath(const std::string& name)
{
  // Computed once per program run, so every path of the run shares one prefix: the clock value
  // XORed with a random value shifted left by 20 bits.
  static const std::string run = [] {
    std::random_device device;
    const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return std::to_string(clock ^ (static_cast<unsigned long long>(device()) << 20)) + "_";
  }();
  return (std::filesystem::temp_directory_path() / (run + name)).string();
}

// Overwrites four little-endian bytes at pos of a formatted file, to corrupt its size fields.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t pos, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[pos + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

const ESampleFormat kFormats[] = {ESampleFormat::kPcm16, ESampleFormat::kPcm24, ESampleFormat::kFloat32,
                                  ESampleFormat::kFloat64};
} // namespace

TEST(WavFileTest, EveryFormatReadsBackAsItsQuantisedSamples)
{
  for (int channels : {1, 2})
  {
    const AudioBuffer audio = MakeTestAudio(channels);
    for (ESampleFormat format : kFormats)
    {
      AudioBuffer back;
      std::string error;
      // Equality is exact: the reader must undo the writer's step precisely, so 1.0 written as
      // 32767 reads back as 32767/32768.
      ASSERT_TRUE(WavFile::Parse(WavFile::Format(audio, format), back, error)) << error;
      EXPECT_EQ(back.sampleRate, 44100);
      ASSERT_EQ(back.NumChannels(), channels);
      ASSERT_EQ(back.NumFrames(), audio.NumFrames());
      for (int c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < audio.NumFrames(); ++i)
          ASSERT_EQ(back.channels[c][i], Quantised(audio.channels[c][i], format))
            << "format " << static_cast<int>(format) << ", channel " << c << ", frame " << i;
    }
  }
}

TEST(WavFileTest, MalformedFilesAreRefused)
{
  // The offsets below are those of the 16-bit file Format writes: 8 is the WAVE tag, 16 the format
  // chunk size, 20 the format tag, 22 the channel count, 32 the block size and 34 the bits per
  // sample.
  const std::vector<std::uint8_t> valid = WavFile::Format(MakeTestAudio(2), ESampleFormat::kPcm16);
  struct Case
  {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header only", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 12)});
  std::vector<std::uint8_t> notWave = valid;
  notWave[8] = 'X';
  cases.push_back({"not WAVE", notWave});
  std::vector<std::uint8_t> hugeFormat = valid;
  // The format chunk's size then exceeds the bytes left after its header, so Parse refuses it
  // before reading the chunk.
  PutU32(hugeFormat, 16, 0xFFFFFFF0u);
  cases.push_back({"format chunk past the end", hugeFormat});
  std::vector<std::uint8_t> noChannels = valid;
  // Zeroes the low byte of the channel count; with 2 channels the high byte is already 0.
  noChannels[22] = 0;
  cases.push_back({"no channels", noChannels});
  std::vector<std::uint8_t> oddBits = valid;
  oddBits[34] = 12;
  cases.push_back({"12-bit samples", oddBits});
  std::vector<std::uint8_t> badAlign = valid;
  // Two channels of 16 bits need a block of 4 bytes, so 3 is inconsistent.
  badAlign[32] = 3;
  cases.push_back({"block size not channels x bytes", badAlign});
  std::vector<std::uint8_t> adpcm = valid;
  // Tag 2 is neither PCM (1) nor float (3).
  adpcm[20] = 2;
  cases.push_back({"compressed format", adpcm});

  for (const Case& c : cases)
  {
    AudioBuffer audio;
    std::string error;
    EXPECT_FALSE(WavFile::Parse(c.bytes, audio, error)) << c.what;
    // Every refusal must also give a reason.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(WavFileTest, DataChunkLongerThanTheFileKeepsTheWholeFrames)
{
  std::vector<std::uint8_t> bytes = WavFile::Format(MakeTestAudio(2), ESampleFormat::kPcm16);
  // Writers that stream leave the size at its maximum; a cut file ends inside a frame.
  PutU32(bytes, 40, 0xFFFFFFFFu);
  // The 104 frames of 4 bytes make 416 bytes of data; dropping 3 leaves 413, which is 103 whole
  // frames, and the partial frame is ignored.
  bytes.resize(bytes.size() - 3);
  AudioBuffer audio;
  std::string error;
  ASSERT_TRUE(WavFile::Parse(bytes, audio, error)) << error;
  EXPECT_EQ(audio.NumFrames(), MakeTestAudio(2).NumFrames() - 1);
}

TEST(WavFileTest, WrittenFileReadsBackAndMissingFilesAreReported)
{
  const std::string path = TempPath("vq_wav_round_trip.wav");
  const AudioBuffer audio = MakeTestAudio(2);
  std::string error;
  ASSERT_TRUE(WavFile::Write(path, audio, ESampleFormat::kFloat64, error)) << error;
  AudioBuffer back;
  ASSERT_TRUE(WavFile::Read(path, back, error)) << error;
  // Float64 stores each double bit for bit, so the channels read back equal the written ones
  // exactly, 1.5 included.
  EXPECT_EQ(back.channels, audio.channels);
  std::filesystem::remove(path);

  error.clear();
  // The file was just removed, so this Read must fail and give a reason.
  EXPECT_FALSE(WavFile::Read(path, back, error));
  EXPECT_FALSE(error.empty());

  AudioBuffer ragged = audio;
  ragged.channels[1].pop_back();
  // Channels of unequal length are refused before the file is opened, so no file is created.
  EXPECT_FALSE(WavFile::Write(path, ragged, ESampleFormat::kFloat32, error));
  EXPECT_FALSE(std::filesystem::exists(path));
}

#if defined(VQ_HAVE_SNDFILE)
TEST(WavFileTest, FilesPassBetweenOurCodeAndLibsndfile)
{
  const AudioBuffer audio = MakeTestAudio(2);
  const std::string ours = TempPath("vq_wav_ours.wav");
  const std::string theirs = TempPath("vq_wav_theirs.wav");
  // Each format is written by both implementations and read by both, to the same two paths, which
  // each pass overwrites.
  for (ESampleFormat format : kFormats)
  {
    std::string error;
    ASSERT_TRUE(WavFile::Write(ours, audio, format, error)) << error;
    ASSERT_TRUE(SndFile::Write(theirs, audio, format, error)) << error;

    AudioBuffer oursByThem;
    AudioBuffer theirsByThem;
    AudioBuffer theirsByUs;
    ASSERT_TRUE(SndFile::Read(ours, oursByThem, error)) << error;
    ASSERT_TRUE(SndFile::Read(theirs, theirsByThem, error)) << error;
    ASSERT_TRUE(WavFile::Read(theirs, theirsByUs, error)) << error;
    EXPECT_EQ(oursByThem.sampleRate, 44100);
    EXPECT_EQ(theirsByUs.sampleRate, 44100);
    // Both read a file to the same samples. (libsndfile's clipping writer rounds integer samples
    // its own way, so its files are compared only as read.)
    EXPECT_EQ(theirsByUs.channels, theirsByThem.channels) << static_cast<int>(format);
    for (int c = 0; c < 2; ++c)
    {
      for (std::size_t i = 0; i < audio.NumFrames(); ++i)
      {
        const double expected = Quantised(audio.channels[c][i], format);
        // Files from this code, read by libsndfile, must give exactly the quantised samples.
        ASSERT_EQ(oursByThem.channels[c][i], expected) << static_cast<int>(format) << " frame " << i;
      }
    }
  }
  std::filesystem::remove(ours);
  std::filesystem::remove(theirs);
}
#endif

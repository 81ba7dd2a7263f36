/*
 * Turns 16-bit samples into an Ogg Vorbis file and back through libvorbis. Encoding runs samples
 * through the analysis buffer into blocks, blocks into packets and packets into Ogg pages, which
 * gather in one string that reaches the disk only at the end. The three header packets must go out
 * before any audio, and the encoder must be told of the end so that its last packets appear.
 * Decoding appends what the library returns until it reports the end or an error.
 */
#include "Vorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "WriteBytes.h"

namespace synth {
namespace {

constexpr int kSerial = 0x746f726e;  // any fixed value; a file holds one stream
constexpr int kBlockFrames = 4096;   // frames handed to the encoder at a time

// Header and body lie in separate buffers owned by the stream, so both are copied before the next
// call on it can reuse them.
void WritePage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// The libvorbis encoder's state, freed in reverse order of creation.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set once dsp and block are initialised; when the encoder refuses the settings, the destructor
  // must skip clearing those two.
  bool dspReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    ogg_stream_init(&stream, kSerial);
  }
  ~Encoder() {
    ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // The library's structs point at one another, dsp at info and block at dsp, so a copy would
  // refer to the original's members and free them twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // Passes every finished packet to the stream and its full pages to `out`.
  void Drain(std::string& out) {
    ogg_packet packet;
    ogg_page page;
    // One submission may complete several blocks or none, hence the loops. Packets that do not yet
    // fill a page wait in the stream for a later call or the final flush.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) WritePage(out, page);
      }
    }
  }
};

}  // namespace

bool WriteVorbis(const std::filesystem::path& file, const Pcm16& pcm, float quality, std::string& error) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, pcm.channels, pcm.sampleRate, quality) != 0) {
    error = "the Vorbis encoder refuses " + std::to_string(pcm.channels) + " channels at " +
            std::to_string(pcm.sampleRate) + " Hz";
    return false;
  }
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  e.dspReady = true;

  std::string out;
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // The headers end their page, as the format asks.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);

  const std::size_t frames = pcm.frames();
  for (std::size_t at = 0; at < frames; at += kBlockFrames) {
    // The last piece may be shorter: 10000 frames go in as 4096, 4096 and 1808.
    const std::size_t n = std::min<std::size_t>(kBlockFrames, frames - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (std::size_t f = 0; f < n; ++f)
      for (int c = 0; c < pcm.channels; ++c)
        buffer[c][f] = static_cast<float>(pcm.samples[(at + f) * pcm.channels + c]) / 32768.0f;
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    e.Drain(out);
  }
  // A count of zero marks the end, letting the encoder release the audio it still holds back and
  // flag the final packet; the flush below then writes the partly filled page.
  vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
  e.Drain(out);
  while (ogg_stream_flush(&e.stream, &page) != 0) WritePage(out, page);

  return WriteBytes(file, out, error);
}

bool ReadVorbis(const std::filesystem::path& file, Pcm16& pcm, std::string& error) {
  OggVorbis_File vf;
  if (ov_fopen(file.string().c_str(), &vf) != 0) {
    error = "cannot decode " + file.string() + " as Ogg Vorbis";
    return false;
  }
  // The info belongs to vf, so its values are copied out before ov_clear.
  const vorbis_info* info = ov_info(&vf, -1);
  pcm.channels = info->channels;
  pcm.sampleRate = static_cast<int>(info->rate);
  pcm.samples.clear();
  char buffer[16384];
  int section = 0;
  long got = 0;
  // Little-endian, 16-bit, signed.
  while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
    for (long i = 0; i + 1 < got; i += 2)
      pcm.samples.push_back(
          static_cast<short>(static_cast<unsigned char>(buffer[i]) | static_cast<unsigned char>(buffer[i + 1]) << 8));
  ov_clear(&vf);
  // The loop leaves on zero at the end of the stream or on a negative error code, so the last
  // result tells them apart. After an error, pcm keeps the samples decoded so far.
  if (got < 0) {
    error = "the Vorbis stream of " + file.string() + " is damaged";
    return false;
  }
  return true;
}

}  // namespace synth

// A second FLI decoder that nobody here wrote: libavcodec's FLIC decoder, fed the same file frame by
// frame. Used by the tests as the reference for every frame and palette, and by the benchmark as
// the figure to beat.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace oracle {

class FlicReference {
public:
    // `file` is a whole FLI file (128-byte header, then frames).
    explicit FlicReference(const std::vector<uint8_t>& file) : file_(file)
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_FLIC);
        if (!codec || file.size() < 128)
            throw std::runtime_error("no FLIC decoder");
        ctx_ = avcodec_alloc_context3(codec);
        ctx_->width = file[8] | file[9] << 8;
        ctx_->height = file[10] | file[11] << 8;
        ctx_->extradata = static_cast<uint8_t*>(av_mallocz(128 + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(ctx_->extradata, file.data(), 128);
        ctx_->extradata_size = 128;
        if (avcodec_open2(ctx_, codec, nullptr) < 0)
            throw std::runtime_error("cannot open the FLIC decoder");
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        pos_ = 128;
    }
    ~FlicReference()
    {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&ctx_);
    }
    FlicReference(const FlicReference&) = delete;
    FlicReference& operator=(const FlicReference&) = delete;

    // Decodes the next frame; false at the end of the file.
    bool next()
    {
        if (pos_ + 16 > file_.size())
            return false;
        size_t size = file_[pos_] | file_[pos_ + 1] << 8 | file_[pos_ + 2] << 16 | static_cast<size_t>(file_[pos_ + 3]) << 24;
        if (size < 16 || pos_ + size > file_.size())
            return false;
        if (av_new_packet(packet_, static_cast<int>(size)) < 0)
            return false;
        std::memcpy(packet_->data, file_.data() + pos_, size);
        pos_ += size;
        int sent = avcodec_send_packet(ctx_, packet_);
        av_packet_unref(packet_);
        return sent >= 0 && avcodec_receive_frame(ctx_, frame_) >= 0;
    }

    // The last frame's pixels, rows packed to the width.
    void pixels(uint8_t* out) const
    {
        for (int y = 0; y < ctx_->height; ++y)
            std::memcpy(out + static_cast<size_t>(y) * ctx_->width, frame_->data[0] + static_cast<ptrdiff_t>(y) * frame_->linesize[0],
                        static_cast<size_t>(ctx_->width));
    }

    // The last frame's palette in 6-bit components, as the game keeps it.
    std::vector<uint8_t> palette6() const
    {
        std::vector<uint8_t> out(768);
        const uint32_t* argb = reinterpret_cast<const uint32_t*>(frame_->data[1]);
        for (int i = 0; i < 256; ++i) {
            out[static_cast<size_t>(i * 3)] = static_cast<uint8_t>((argb[i] >> 16 & 0xFF) >> 2);
            out[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>((argb[i] >> 8 & 0xFF) >> 2);
            out[static_cast<size_t>(i * 3 + 2)] = static_cast<uint8_t>((argb[i] & 0xFF) >> 2);
        }
        return out;
    }

private:
    std::vector<uint8_t> file_;
    size_t pos_ = 0;
    AVCodecContext* ctx_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
};

}  // namespace oracle

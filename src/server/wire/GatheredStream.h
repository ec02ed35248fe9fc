// The server's end of a game's connection: the WebSocket of WireStream, over a layer that gathers what several
// messages write into one write to the socket. Only server/wire includes it.
#pragma once

#include "services/remote/WireStream.h"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>

#include <span>
#include <string>

namespace ServerWire {

// Over a TCP stream, below the WebSocket (and below TLS, where there is one): while gathering, what the layers above
// write is kept and their writes are done at once; Flush sends it in one write. What they write while a flush is under
// way (a pong the reader answers) waits for the next, so that nothing goes out in the middle of it; what they write
// at other times goes whole before a flush starts, so that a flush never goes out in the middle of it either.
template <class Next>
class Gathering {
public:
    using next_layer_type = Next;
    using lowest_layer_type = typename Next::socket_type;
    using executor_type = typename Next::executor_type;

    template <class... Args>
    explicit Gathering(Args&&... args) : next(std::forward<Args>(args)...) {}

    Next& next_layer() { return next; }
    const Next& next_layer() const { return next; }
    lowest_layer_type& lowest_layer() { return next.socket(); }
    const lowest_layer_type& lowest_layer() const { return next.socket(); }
    executor_type get_executor() noexcept { return next.get_executor(); }

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        return next.async_read_some(buffers, std::forward<Token>(token));
    }

    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code, size_t)>(
            [this](auto handler, const Buffers& buffers) {
                if (!isGathering && !isFlushing) {
                    // Whole, so that a flush may follow it: the layers above write a frame in one call.
                    ++direct;
                    return boost::asio::async_write(
                        next, buffers,
                        [this, handler = std::move(handler)](boost::beast::error_code error, size_t size) mutable {
                            if (--direct == 0 && directDone) directDone->cancel();
                            std::move(handler)(error, size);
                        });
                }
                const size_t size = boost::asio::buffer_size(buffers);
                const size_t at = gathered.size();
                gathered.resize(at + size);
                boost::asio::buffer_copy(boost::asio::buffer(gathered.data() + at, size), buffers);
                boost::asio::post(get_executor(), boost::beast::bind_front_handler(std::move(handler),
                                                                                   boost::beast::error_code(), size));
            },
            token, buffers);
    }

    void Gather() { isGathering = true; }
    // What the layers above would write themselves, at the end of what goes with the next flush.
    std::string& Gathered() { return gathered; }

    // Hands the socket to another context, whose thread serves it from now on: nothing may be under way on it.
    void MoveTo(boost::asio::io_context& io) {
        auto& socket = next.socket();
        boost::system::error_code error;
        const auto protocol = socket.local_endpoint(error).protocol();
        if (error) throw boost::system::system_error(error);
        const auto handle = socket.release(error);
        if (error) throw boost::system::system_error(error);
        socket = typename Next::socket_type(io, protocol, handle);
    }

    // Sends what was gathered, and what comes meanwhile, then lets writes through again.
    boost::asio::awaitable<void> Flush() {
        isGathering = false;
        isFlushing = true;
        try {
            while (direct > 0) {
                boost::asio::steady_timer done(get_executor(), boost::asio::steady_timer::time_point::max());
                directDone = &done;
                boost::beast::error_code woken;
                co_await done.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, woken));
                directDone = nullptr;
            }
            while (!gathered.empty()) {
                // The two buffers change places, each keeping what it had room for.
                sending.clear();
                std::swap(sending, gathered);
                co_await boost::asio::async_write(next, boost::asio::buffer(sending), boost::asio::use_awaitable);
            }
        } catch (...) {
            isFlushing = false;
            directDone = nullptr;
            throw;
        }
        isFlushing = false;
    }

private:
    Next next;
    bool isGathering = false;
    bool isFlushing = false;
    // The writes of the layers above on their way, and what wakes a flush that waits for them.
    int direct = 0;
    boost::asio::steady_timer* directDone = nullptr;
    std::string gathered;
    std::string sending;
};

template <class Next, class Handler>
void async_teardown(boost::beast::role_type role, Gathering<Next>& stream, Handler&& handler) {
    using boost::beast::websocket::async_teardown;
    async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

template <class Next>
void teardown(boost::beast::role_type role, Gathering<Next>& stream, boost::beast::error_code& error) {
    using boost::beast::websocket::teardown;
    teardown(role, stream.next_layer(), error);
}

// Over the wire stream's choice of plain or TLS and its handshakes, with writes of many messages at once.
class GatheredStream : private BasicWireStream<Gathering<boost::beast::tcp_stream>> {
public:
    using Bottom = Gathering<boost::beast::tcp_stream>;

private:
    using Base = BasicWireStream<Bottom>;
    static Bottom& BottomOf(Plain& stream) { return stream.next_layer(); }
    static Bottom& BottomOf(Secure& stream) { return stream.next_layer().next_layer(); }

public:
    // A connection the server accepted; over TLS when it has a certificate.
    GatheredStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls)
        : Base(std::move(socket), tls) {}

    using Base::Accept;
    using Base::Close;
    using Base::GotText;
    using Base::Read;
    using Base::Shut;
    using Base::Tcp;

    // The messages, each a text frame of its own, in one write to the socket: a connection that is sent many at
    // once (a busy team's news) costs one system call for them, not one each. Over plain TCP the frames are put
    // together here, each message's bytes copied once, straight into what goes out; over TLS the WebSocket writes
    // each.
    template <class Message>
    boost::asio::awaitable<void> Write(std::span<const Message> messages) {
        if (!plain) return WriteOn(&*secure, messages);
        Bottom& bottom = BottomOf(*plain);
        bottom.Gather();
        std::string& out = bottom.Gathered();
        for (const Message& message : messages) {
            AppendTextFrameHead(out, message.size);
            message.AppendTo(out);
        }
        return bottom.Flush();
    }

    // A server's text frame of `size` bytes, whole (final, unmasked), as the head that goes before them.
    static void AppendTextFrameHead(std::string& out, size_t size) {
        out += char(0x81);
        if (size < 126) {
            out += char(size);
            return;
        }
        const int bytes = size <= 0xffff ? 2 : 8;
        out += char(bytes == 2 ? 126 : 127);
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += char((uint64_t(size) >> shift) & 0xff);
    }

    // Whether the connection may move to another thread: a plain one, between two messages. TLS keeps timers of its
    // own on the thread it started on.
    bool MayMove() const { return plain.has_value(); }
    // The WebSocket stays as it is (what it has read ahead included), above a socket that the other context serves;
    // its own timer stays with the first, and each of its waits ends on the stream's executor, the other's.
    void MoveTo(boost::asio::io_context& io) { plain->next_layer().MoveTo(io); }

private:
    template <class Stream, class Message>
    static boost::asio::awaitable<void> WriteOn(Stream* stream, std::span<const Message> messages) {
        stream->text(true);
        if (messages.size() == 1) {
            const std::string text = messages.front().Text();
            co_await stream->async_write(boost::asio::buffer(text), boost::asio::use_awaitable);
            co_return;
        }
        BottomOf(*stream).Gather();
        for (const Message& message : messages) {
            const std::string text = message.Text();
            co_await stream->async_write(boost::asio::buffer(text), boost::asio::use_awaitable);
        }
        co_await BottomOf(*stream).Flush();
    }
};

}

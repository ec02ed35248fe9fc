// The connection between a game and larkbloom-server as both ends hold it: a WebSocket over TCP, over TLS for
// wss://. Only the two places that hold Asio and Beast include it: the game's link (RemoteLink.cpp) and the server's
// wire (server/wire/GatheredStream.h, whose stream puts a layer of its own between the WebSocket and the TCP stream).
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <optional>
#include <string>

// `Bottom` is what the WebSocket (or TLS, where there is one) is over: the TCP stream, or a layer over it that is
// built from the same arguments.
template <class Bottom>
class BasicWireStream {
public:
    using Plain = boost::beast::websocket::stream<Bottom>;
    using Secure = boost::beast::websocket::stream<boost::beast::ssl_stream<Bottom>>;

protected:
    std::optional<Plain> plain;
    std::optional<Secure> secure;

    // Runs `work` on whichever stream this is.
    template <class Work>
    decltype(auto) With(Work work) {
        if (plain) return work(*plain);
        return work(*secure);
    }
    template <class Work>
    decltype(auto) With(Work work) const {
        if (plain) return work(*plain);
        return work(*secure);
    }

public:
    // The server's end of a connection it accepted; over TLS when it has a certificate.
    BasicWireStream(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context* tls) {
        if (tls)
            secure.emplace(std::move(socket), *tls);
        else
            plain.emplace(std::move(socket));
    }

    // The game's end, not yet connected. With TLS the server must show a certificate for `host` that the context
    // vouches for; the name also goes in the handshake, for a server that holds certificates of several names.
    BasicWireStream(boost::asio::io_context& io, boost::asio::ssl::context* tls, const std::string& host) {
        if (!tls) {
            plain.emplace(io);
            return;
        }
        secure.emplace(io, *tls);
        if (!SSL_set_tlsext_host_name(secure->next_layer().native_handle(), host.c_str()))
            throw std::runtime_error("the server's name does not fit the TLS handshake");
        secure->next_layer().set_verify_mode(boost::asio::ssl::verify_peer);
        secure->next_layer().set_verify_callback(boost::asio::ssl::host_name_verification(host));
    }

    boost::beast::tcp_stream& Tcp() {
        return With([](auto& each) -> boost::beast::tcp_stream& { return boost::beast::get_lowest_layer(each); });
    }

    // The server's handshakes: TLS first, when there is one, then the WebSocket's.
    boost::asio::awaitable<void> Accept(size_t maxMessageBytes, std::chrono::seconds timeout) {
        namespace websocket = boost::beast::websocket;
        if (secure) {
            Tcp().expires_after(timeout);
            co_await secure->next_layer().async_handshake(boost::asio::ssl::stream_base::server,
                                                          boost::asio::use_awaitable);
            Tcp().expires_never();
        }
        co_await With([&](auto& each) {
            each.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::server));
            each.read_message_max(maxMessageBytes);
            return each.async_accept(boost::asio::use_awaitable);
        });
    }

    // The game's handshakes, once connected; `host` as the WebSocket's request names it.
    boost::asio::awaitable<void> Handshake(std::string host, std::chrono::seconds timeout) {
        namespace websocket = boost::beast::websocket;
        if (secure) {
            Tcp().expires_after(timeout);
            co_await secure->next_layer().async_handshake(boost::asio::ssl::stream_base::client,
                                                          boost::asio::use_awaitable);
            Tcp().expires_never();
        }
        co_await With([&](auto& each) {
            each.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
            return each.async_handshake(host, "/", boost::asio::use_awaitable);
        });
    }

    boost::asio::awaitable<size_t> Read(boost::beast::flat_buffer& buffer) {
        return With([&](auto& each) { return each.async_read(buffer, boost::asio::use_awaitable); });
    }
    bool GotText() const {
        return With([](const auto& each) { return each.got_text(); });
    }
    boost::asio::awaitable<size_t> Write(const std::string& text) {
        return With([&](auto& each) {
            each.text(true);
            return each.async_write(boost::asio::buffer(text), boost::asio::use_awaitable);
        });
    }
    boost::asio::awaitable<void> Close(boost::beast::websocket::close_reason reason) {
        return With([&](auto& each) { return each.async_close(reason, boost::asio::use_awaitable); });
    }
    // At once, without a closing handshake.
    void Shut() {
        boost::beast::error_code ignored;
        Tcp().socket().close(ignored);
    }

    // The contexts of both ends, which speak TLS 1.2 and later only. The server's holds its certificate chain and key,
    // PEM files that its settings name (never one built in); the game's trusts the system's certificates and, when its
    // settings name one, a PEM file more.
    static boost::asio::ssl::context ServerTls(const std::string& certificate, const std::string& key) {
        boost::asio::ssl::context tls(boost::asio::ssl::context::tls_server);
        tls.set_options(kOptions);
        tls.use_certificate_chain_file(certificate);
        tls.use_private_key_file(key, boost::asio::ssl::context::pem);
        return tls;
    }
    // Answers why `trustFile` could not be read, when it could not.
    static boost::asio::ssl::context GameTls(const std::string& trustFile, std::string& unread) {
        boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
        tls.set_options(kOptions);
        tls.set_default_verify_paths();
        if (trustFile.empty()) return tls;
        boost::beast::error_code failed;
        tls.load_verify_file(trustFile, failed);
        if (failed) unread = failed.message();
        return tls;
    }

private:
    static constexpr auto kOptions = boost::asio::ssl::context::default_workarounds |
                                     boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3 |
                                     boost::asio::ssl::context::no_tlsv1 | boost::asio::ssl::context::no_tlsv1_1;
};

using WireStream = BasicWireStream<boost::beast::tcp_stream>;

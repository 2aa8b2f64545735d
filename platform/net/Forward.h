#pragma once

// Forward declarations of the network library, so headers can stay light.
namespace net {

class Client;
class CookieStore;
class Download;
class FileServer;
class Headers;
class HttpServer;
class ImageCache;
class ImageLoad;
class ImageLoader;
class MultipartForm;
class Reachability;
class Transfer;
class Url;
struct Body;
struct Cookie;
struct Error;
struct FormPart;
struct HeaderHook;
struct ImageLoadResult;
struct JsonReading;
struct Request;
struct Response;
struct ServerRequest;
struct ServerResponse;

// The library's internals (platform/net/internal), named by its public headers only as handles.
namespace detail {
class BodySink;
class NetworkThread;
struct ClientAccess;
struct Job;
} // namespace detail

} // namespace net

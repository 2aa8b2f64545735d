#pragma once

// Forward declarations of the network library, so headers can stay light.
namespace net {

class Client;
class Download;
class Headers;
class HttpServer;
class FileServer;
class MultipartForm;
class Reachability;
class Transfer;
class Url;
struct Body;
struct Error;
struct Request;
struct Response;

} // namespace net

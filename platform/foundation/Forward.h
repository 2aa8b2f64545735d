#pragma once

// Forward declarations of the foundation library, so headers can stay light.
namespace foundation {

class AppFolders;
class Calendar;
class Class;
class Clock;
class Coding;
class Collator;
class Date;
class DateFormatter;
class DispatchGroup;
class DispatchQueue;
class FileReader;
class FileWriter;
class Image;
class JsonModel;
class JsonReader;
class KeyedArchiver;
class KeyedUnarchiver;
class NotificationCenter;
class Number;
class Object;
class Property;
class PropertyList;
class Regex;
class RunLoop;
class SettingsStore;
class Terminator;
class Text;
class TimeZone;
class Timer;
class Transliterator;
class Value;
struct Notification;

} // namespace foundation

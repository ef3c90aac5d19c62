// A compile-time stand-in for the Android class of this name (there is no
// android.jar here); its methods throw. Only the tests use it.
package android.os;
public final class Bundle {}

package org.tamburel.testing;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

// What the app's Java classes declare for native code, read by reflection:
// their native methods, as "name(descriptor)" in JNI's notation.
public final class NativeMethods {
  private NativeMethods() {}

  public static String[] declaredNatives(String className) throws ClassNotFoundException {
    List<String> out = new ArrayList<String>();
    for (Method m : Class.forName(className).getDeclaredMethods())
      if (Modifier.isNative(m.getModifiers())) out.add(m.getName() + descriptor(m));
    return out.toArray(new String[0]);
  }

  static String descriptor(Method m) {
    StringBuilder s = new StringBuilder("(");
    for (Class<?> p : m.getParameterTypes()) s.append(type(p));
    return s.append(')').append(type(m.getReturnType())).toString();
  }

  static String type(Class<?> c) {
    if (c.isArray()) return "[" + type(c.getComponentType());
    if (c == void.class) return "V";
    if (c == boolean.class) return "Z";
    if (c == int.class) return "I";
    if (c == long.class) return "J";
    if (c == float.class) return "F";
    if (c == double.class) return "D";
    if (c == byte.class) return "B";
    if (c == char.class) return "C";
    if (c == short.class) return "S";
    return "L" + c.getName().replace('.', '/') + ";";
  }
}
